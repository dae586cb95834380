// Running tasks by module, and whether a previous instance of a module runs,
// in this process or in another one that shares the Windows directory.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/handle_table.h"
#include "platform/base/win16.h"

namespace kernel {

struct TaskStart {
  HTASK task = 0;          // 0 when the task table is full
  HINSTANCE instance = 0;  // one instance per task; the same number as the task
  HINSTANCE previous = 0;  // an instance of the same module already running, 0 when none
};

class Tasks {
 public:
  static Tasks& system();
  Tasks() = default;
  Tasks(const Tasks&) = delete;
  Tasks& operator=(const Tasks&) = delete;
  ~Tasks();

  // Ends every task and releases the instance locks (tests).
  void reset();

  // Starts a task of `module` (compared without regard to case) and makes it
  // current. While a task of a module runs, this process holds that module's
  // instance lock, so a start in another process sharing the Windows
  // directory sees a previous instance; the lock goes when the last task of
  // the module ends or the process dies.
  TaskStart start(std::string_view module);
  void end(HTASK task);

  // The process id of another process running an instance of `module`
  // (0 when it cannot be told); nothing when no other process runs one.
  std::optional<long> runningElsewhere(std::string_view module) const;

  bool isRunning(HTASK task) const;
  std::optional<std::string> moduleOf(HTASK task) const;
  std::size_t count() const;

  // The task whose code runs; 0 before the first start.
  HTASK current() const { return current_; }
  void setCurrent(HTASK task) { current_ = task; }

 private:
  struct Task {
    std::string module;    // upper case
    bool foreign = false;  // stands for an instance running in another process
    HTASK foreignPrevious = 0;
  };
  struct InstanceLock {
    int fd = -1;
    std::string path;
    std::size_t tasks = 0;
  };

  HTASK localInstanceOf(const std::string& module) const;
  // True when this process holds the module's lock afterwards, false when
  // another process holds it. Without a lock place every start counts as first.
  bool acquireLock(const std::string& module);
  void releaseLock(const std::string& module);

  base::HandleTable<Task> tasks_;
  std::map<std::string, InstanceLock> locks_;
  HTASK current_ = 0;
};

// The current task as the drive layer counts tasks.
int currentTaskId();

}  // namespace kernel

HTASK GetCurrentTask();
