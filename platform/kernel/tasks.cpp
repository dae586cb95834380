/*
 * Keeps the table of tasks and, for each module, a flock that shows other processes an instance is
 * running. start looks for a local instance first and tries the lock only when there is none; if
 * another process holds it, a foreign entry joins the table to supply a handle for `previous`. end
 * takes back what start added: the foreign entry, or one count on the lock. Foreign entries do not
 * count as running tasks.
 */
#include "platform/kernel/tasks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/kernel/windows_dir.h"
#include "platform/kernel/xdg_folders.h"
#include "platform/text/cp932.h"

namespace kernel {

namespace {

// Lock files live in the host's runtime directory, named after the identity
// (device and inode) of the Windows directory, so that every path leading to
// the same directory finds the same lock and the drive itself stays clean.
std::optional<std::string> lockPathFor(const std::string& module) {
  auto windows = WindowsDirectory::system().hostPath();
  if (!windows) return std::nullopt;
  struct stat st {};
  if (stat(windows->c_str(), &st) != 0) return std::nullopt;
  std::string runtime = xdgRuntimeDir();
  std::string dir = !runtime.empty() ? runtime + "/tessivo" : "/tmp/tessivo-" + std::to_string(getuid());
  // A directory left by an earlier start is fine, hence EEXIST.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  return dir + "/" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + "-" + module + ".lock";
}

}  // namespace

Tasks& Tasks::system() {
  static Tasks tasks;
  return tasks;
}

Tasks::~Tasks() { reset(); }

void Tasks::reset() {
  tasks_.clear();
  for (auto& [module, lock] : locks_) {
    if (lock.fd < 0) continue;
    // Unlinked while the lock is still held: after the close another process could lock this very
    // file, and the unlink would take away its name.
    unlink(lock.path.c_str());
    close(lock.fd);
  }
  locks_.clear();
  current_ = 0;
}

HTASK Tasks::localInstanceOf(const std::string& module) const {
  HTASK found = 0;
  tasks_.forEach([&](HTASK handle, const Task& task) {
    // The lowest handle wins, so the answer does not depend on the order in which the table is
    // walked.
    if (!task.foreign && task.module == module && (found == 0 || handle < found)) found = handle;
  });
  return found;
}

bool Tasks::acquireLock(const std::string& module) {
  InstanceLock& lock = locks_[module];
  if (lock.fd >= 0) return true;
  auto path = lockPathFor(module);
  if (!path) return true;
  // The holder removes the file when it lets go; a lock taken on a file that
  // was removed meanwhile does not count, so try again on the new one.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // A flock belongs to the open file, so a started program that inherited the descriptor would
    // keep the lock alive; O_CLOEXEC prevents that.
    int fd = open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      return false;
    }
    struct stat held {
    }, named{};
    // Compares the locked file with the one now under the path. If the holder unlinked inode 10
    // between our open and flock, and another process created inode 11, our lock on 10 would
    // exclude nobody; the mismatch leads to another attempt.
    if (fstat(fd, &held) == 0 && stat(path->c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      lock.fd = fd;
      lock.path = *path;
      // The holder's process id, for a later start elsewhere to turn to.
      if (ftruncate(fd, 0) == 0) dprintf(fd, "%ld\n", static_cast<long>(getpid()));
      return true;
    }
    close(fd);
  }
  return true;
}

std::optional<long> Tasks::runningElsewhere(std::string_view module) const {
  std::string name = text::toUpper(module);
  // Needed before the probe below: a second open of the file conflicts with this process's own
  // flock, which would then pass for a foreign one.
  if (auto held = locks_.find(name); held != locks_.end() && held->second.fd >= 0) return std::nullopt;
  auto path = lockPathFor(name);
  if (!path) return std::nullopt;
  int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<long> holder;
  // A shared lock is refused only while someone holds the exclusive one, so simultaneous probes do
  // not mistake each other for an instance.
  if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
    flock(fd, LOCK_UN);
  } else {
    char text[24] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    // Stays 0 when the holder has not written its id yet.
    holder = n > 0 ? std::strtol(text, nullptr, 10) : 0;
  }
  close(fd);
  return holder;
}

void Tasks::releaseLock(const std::string& module) {
  auto it = locks_.find(module);
  if (it == locks_.end()) return;
  if (it->second.tasks > 1) {
    --it->second.tasks;
    return;
  }
  if (it->second.fd >= 0) {
    unlink(it->second.path.c_str());
    close(it->second.fd);
  }
  locks_.erase(it);
}

TaskStart Tasks::start(std::string_view module) {
  std::string name = text::toUpper(module);
  TaskStart result;
  HTASK previous = localInstanceOf(name);
  HTASK foreignPrevious = 0;
  // With a local instance the lock needs no second try; the new task only raises the count below.
  if (!previous && !acquireLock(name)) {
    foreignPrevious = tasks_.add(std::make_unique<Task>(Task{name, true, 0}));
    previous = foreignPrevious;
  }
  HTASK task = tasks_.add(std::make_unique<Task>(Task{name, false, foreignPrevious}));
  if (!task) {
    if (foreignPrevious) tasks_.remove(foreignPrevious);
    return result;
  }
  // A task with a foreign predecessor is not counted, and end mirrors this by skipping releaseLock
  // for it.
  if (!foreignPrevious) ++locks_[name].tasks;
  result.task = task;
  result.instance = task;
  result.previous = previous;
  current_ = task;
  return result;
}

void Tasks::end(HTASK handle) {
  Task* task = tasks_.find(handle);
  if (!task || task->foreign) return;
  // Both values are copied out because remove destroys the task they live in.
  std::string module = task->module;
  HTASK foreignPrevious = task->foreignPrevious;
  tasks_.remove(handle);
  if (foreignPrevious) {
    tasks_.remove(foreignPrevious);
  } else {
    releaseLock(module);
  }
  if (current_ == handle) {
    // The highest remaining handle of a local task becomes current, or 0 when none is left.
    current_ = 0;
    tasks_.forEach([&](HTASK other, const Task& t) {
      if (!t.foreign && other > current_) current_ = other;
    });
  }
}

bool Tasks::isRunning(HTASK handle) const {
  const Task* task = tasks_.find(handle);
  return task && !task->foreign;
}

// Unlike isRunning, this answers for foreign entries too, so the handle given as `previous` can be
// traced to its module.
std::optional<std::string> Tasks::moduleOf(HTASK handle) const {
  const Task* task = tasks_.find(handle);
  if (!task) return std::nullopt;
  return task->module;
}

std::size_t Tasks::count() const {
  std::size_t n = 0;
  tasks_.forEach([&](HTASK, const Task& task) { n += task.foreign ? 0 : 1; });
  return n;
}

int currentTaskId() { return Tasks::system().current(); }

}  // namespace kernel

HTASK GetCurrentTask() { return kernel::Tasks::system().current(); }
