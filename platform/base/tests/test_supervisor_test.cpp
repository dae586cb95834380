/*
 * Runs the real supervisor binary on small bash scripts and checks what is left afterwards. The
 * scripts write process ids and the X display number into files of a TempDir, which the test reads
 * back by polling, since script and test run concurrently. Each case then compares the
 * supervisor's exit status and probes the recorded processes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/base/testing/temp_dir.h"

namespace {

using base::testing::TempDir;

// Signal 0 only probes. A zombie still counts as alive, so a process must also have been reaped to
// pass as ended.
bool alive(pid_t pid) { return kill(pid, 0) == 0; }

// A socket file nobody listens on (another test's server may have taken the display since).
bool staleSocket(const std::string& path) {
  if (access(path.c_str(), F_OK) != 0) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  bool refused = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
  close(fd);
  return refused;
}

// Waits for a file a test wrote holding one number.
long numberIn(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    long n = 0;
    // The shell creates the file before echo fills it; an empty file fails to parse and is tried
    // again, for about 10 s (500 times 20 ms). 0 means no number came.
    if (std::ifstream(path) >> n) return n;
    poll(nullptr, 0, 20);
  }
  return 0;
}

struct Supervised {
  pid_t pid;
  // Blocks until the supervisor ends and reaps it, so it can be asked only once per run.
  int status() {
    int w = 0;
    waitpid(pid, &w, 0);
    return WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
  }
};

Supervised supervise(int seconds, const std::string& script) {
  pid_t pid = fork();
  if (pid == 0) {
    execl(TESSIVO_TEST_SUPERVISOR, TESSIVO_TEST_SUPERVISOR, std::to_string(seconds).c_str(), "bash", "-c",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return Supervised{pid};
}

// What a test leaves behind: a process detached into a session of its own, one
// that ignores TERM, one stopped, and an X server.
std::string leaveProcesses(const TempDir& dir) {
  return "setsid sleep 300 & echo $! >" + dir / "detached" + "\n(trap '' TERM; while :; do sleep 1; done) & echo $! >" +
         dir / "stubborn" + "\nsleep 300 & kill -STOP $!; echo $! >" + dir / "stopped" +
         "\nif command -v Xvfb >/dev/null; then Xvfb -displayfd 3 -nolisten tcp 3>" + dir / "display" +
         " 2>/dev/null & echo $! >" + dir / "xvfb" + "; fi\n";
}

void expectAllEnded(const TempDir& dir) {
  for (const char* name : {"detached", "stubborn", "stopped", "xvfb"}) {
    // The script writes this file only where Xvfb is installed.
    if (name == std::string("xvfb") && access((dir / "xvfb").c_str(), F_OK) != 0) continue;
    pid_t pid = static_cast<pid_t>(numberIn(dir / name));
    ASSERT_GT(pid, 0) << name;
    EXPECT_FALSE(alive(pid)) << name << " is still running";
  }
}

TEST(TestSupervisor, EndsWhatATestLeftAndKeepsItsStatus) {
  TempDir dir;
  std::string script = leaveProcesses(dir);
  bool withX = access("/usr/bin/Xvfb", X_OK) == 0;
  // Xvfb writes its number once it is ready; without this wait the script could exit before there
  // is a lock file or socket to clean up.
  if (withX) script += "until [ -s " + dir / "display" + " ]; do sleep 0.05; done\n";
  Supervised run = supervise(30, script + "exit 3");
  EXPECT_EQ(run.status(), 3);
  expectAllEnded(dir);
  if (withX) {
    const std::string display = std::to_string(numberIn(dir / "display"));
    EXPECT_NE(access(("/tmp/.X" + display + "-lock").c_str(), F_OK), 0);
    EXPECT_FALSE(staleSocket("/tmp/.X11-unix/X" + display));
  }
}

TEST(TestSupervisor, EndsATestThatRunsPastItsTime) {
  TempDir dir;
  const time_t started = time(nullptr);
  Supervised run = supervise(1, leaveProcesses(dir) + "sleep 300");
  EXPECT_EQ(run.status(), 124);
  expectAllEnded(dir);
  // The 1 s limit is followed by the supervisor's 5 s grace, which the process ignoring TERM uses
  // up before it is killed; 20 s leaves room for a slow machine.
  EXPECT_LT(time(nullptr) - started, 20);
}

TEST(TestSupervisor, EndsTheTestWhenItIsAskedToEndOrKilled) {
  for (int signal : {SIGTERM, SIGKILL}) {
    TempDir dir;
    Supervised run = supervise(30, "echo $$ >" + dir / "test" + "; sleep 300");
    pid_t test = static_cast<pid_t>(numberIn(dir / "test"));
    ASSERT_GT(test, 0);
    kill(run.pid, signal);
    // Both signals give the same form by different ways: on TERM the supervisor itself exits with
    // 128 + 15 = 143, while on KILL status() works out 128 + 9 = 137 from the wait status.
    EXPECT_EQ(run.status(), 128 + signal);
    // A killed supervisor cleans up nothing; the test dies by its parent-death signal, perhaps
    // slightly later, hence up to 2 s of polling.
    for (int i = 0; i < 100 && alive(test); ++i) poll(nullptr, 0, 20);
    EXPECT_FALSE(alive(test)) << "after signal " << signal;
  }
}

}  // namespace
