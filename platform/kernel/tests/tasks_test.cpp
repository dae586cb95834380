#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/kernel/tasks.h"
#include "platform/kernel/tests/scratch_drive.h"

namespace {

using kernel::Tasks;
using kernel::testing::ScratchDrive;

// Starts `module` in a child process, which reports whether it saw a previous
// instance and keeps its task until told to end it, or until killed.
class ChildTask {
 public:
  explicit ChildTask(const char* module) {
    int report[2];
    int release[2];
    EXPECT_EQ(pipe(report), 0);
    EXPECT_EQ(pipe(release), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(report[0]);
      close(release[1]);
      char seen = Tasks::system().start(module).previous ? 'P' : '1';
      if (write(report[1], &seen, 1) != 1) _exit(1);
      char ignored;
      while (read(release[0], &ignored, 1) > 0) {
      }
      Tasks::system().reset();
      _exit(0);
    }
    close(report[1]);
    close(release[0]);
    release_ = release[1];
    if (read(report[0], &seen_, 1) != 1) seen_ = '?';
    close(report[0]);
  }
  ~ChildTask() { end(); }
  bool sawPrevious() const { return seen_ == 'P'; }
  pid_t pid() const { return pid_; }
  // The child ends its task and exits.
  void end() { stop(0); }
  // The child dies without ending anything.
  void kill() { stop(SIGKILL); }

 private:
  void stop(int signal) {
    if (pid_ <= 0) return;
    if (signal) ::kill(pid_, signal);
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  pid_t pid_ = 0;
  int release_ = -1;
  char seen_ = '?';
};

TEST(Tasks, SecondInstanceInTheSameProcessSeesTheFirst) {
  ScratchDrive drive;
  auto& tasks = Tasks::system();
  auto first = tasks.start("TESSIVOW");
  ASSERT_NE(first.task, 0);
  EXPECT_EQ(first.previous, 0);
  EXPECT_EQ(tasks.current(), first.task);
  EXPECT_EQ(GetCurrentTask(), first.task);
  auto other = tasks.start("PBRUSH");
  EXPECT_EQ(other.previous, 0);
  auto second = tasks.start("tessivow");
  EXPECT_EQ(second.previous, first.instance);
  EXPECT_EQ(tasks.moduleOf(second.task), "TESSIVOW");
  tasks.end(second.task);
  EXPECT_EQ(tasks.current(), other.task);
  tasks.end(first.task);
  tasks.end(first.task);  // ending twice does nothing
  EXPECT_FALSE(tasks.isRunning(first.task));
  EXPECT_EQ(tasks.count(), 1u);
  EXPECT_EQ(tasks.start("TESSIVOW").previous, 0);
}

TEST(Tasks, AnInstanceInAnotherProcessCountsUntilItDies) {
  ScratchDrive drive;
  auto& tasks = Tasks::system();
  EXPECT_EQ(tasks.runningElsewhere("TESSIVOW"), std::nullopt);
  ChildTask child("TESSIVOW");
  EXPECT_FALSE(child.sawPrevious());
  EXPECT_EQ(tasks.runningElsewhere("tessivow"), child.pid());  // the process to turn to
  EXPECT_EQ(tasks.runningElsewhere("PBRUSH"), std::nullopt);

  auto second = tasks.start("Tessivow");
  EXPECT_NE(second.previous, 0);
  EXPECT_FALSE(tasks.isRunning(second.previous));  // it stands for the other process's instance
  EXPECT_EQ(tasks.start("PBRUSH").previous, 0);    // other modules are not affected
  tasks.end(second.task);

  child.kill();  // dies without ending its task: the lock goes with it
  EXPECT_EQ(tasks.runningElsewhere("TESSIVOW"), std::nullopt);
  EXPECT_EQ(tasks.start("TESSIVOW").previous, 0);
  EXPECT_EQ(tasks.runningElsewhere("TESSIVOW"), std::nullopt);  // this process's own instance
}

TEST(Tasks, EndingTheLastTaskOfAModuleReleasesItsLock) {
  ScratchDrive drive;
  auto& tasks = Tasks::system();
  auto first = tasks.start("TESSIVOW");
  auto second = tasks.start("TESSIVOW");
  tasks.end(first.task);
  EXPECT_TRUE(ChildTask("TESSIVOW").sawPrevious());  // the second still holds it
  tasks.end(second.task);
  EXPECT_FALSE(ChildTask("TESSIVOW").sawPrevious());
}

}  // namespace
