#include "platform/kernel/ending_signals.h"

#include <pthread.h>

#include <atomic>
#include <thread>

namespace kernel {

namespace {

std::atomic<int> received{0};
std::atomic<bool> taken{false};
std::atomic<void (*)()> wakeUp{nullptr};

}  // namespace

sigset_t endingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

void takeEndingSignals() {
  if (taken.exchange(true)) return;
  const sigset_t set = endingSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    for (;;) {
      int signal = 0;
      if (sigwait(&set, &signal) != 0) continue;
      int none = 0;
      // The first one counts; the process ends once it has been handled.
      received.compare_exchange_strong(none, signal);
      if (void (*wake)() = wakeUp.load()) wake();
    }
  }).detach();
}

void setEndingSignalWake(void (*wake)()) { wakeUp = wake; }

int endingSignal() { return received.load(); }

bool endingSignalsTaken() { return taken.load(); }

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = endingSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace kernel
