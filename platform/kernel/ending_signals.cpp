#include "platform/kernel/ending_signals.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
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
    int signal = 0;
    if (sigwait(&set, &signal) != 0) return;  // only for an invalid set
    received = signal;
    if (void (*wake)() = wakeUp.load()) wake();
    // A process that has not ended by then, or a second signal, ends it at
    // once: its files stay whole (each is replaced by a rename), what it held back is lost.
    const timespec grace{kEndingGraceMs / 1000, 0};
    siginfo_t info{};
    sigtimedwait(&set, &info, &grace);
    std::fprintf(stderr, "tessivo: ended by signal %d before the program could end its session\n", signal);
    std::_Exit(128 + signal);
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
