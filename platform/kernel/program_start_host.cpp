// Reaping started programs on threads of their own, so none lingers as a zombie.
#include <sys/wait.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/kernel/ending_signals.h"
#include "platform/kernel/program_start.h"

namespace kernel {

namespace {

struct Watch {
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
};

// Never destroyed: a watcher may still run while the process exits.
Watch& watch() {
  static Watch* w = new Watch;
  return *w;
}

}  // namespace

void watchStartedProgram(int pid) {
  Watch& w = watch();
  {
    std::lock_guard lock(w.mutex);
    ++w.running;
  }
  // The watcher never takes an ending signal: it would end the process while
  // this thread holds writes back.
  EndingSignalsHeld held;
  std::thread([pid, &w] {
    waitpid(pid, nullptr, 0);
    std::lock_guard lock(w.mutex);
    --w.running;
    w.done.notify_all();
  }).detach();
}

void waitForStartedPrograms() {
  Watch& w = watch();
  std::unique_lock lock(w.mutex);
  w.done.wait(lock, [&] { return w.running == 0; });
}

}  // namespace kernel
