// The signals that end a process (SIGTERM, SIGINT, SIGHUP), kept from every
// thread but the one that may take them, so that none ends the process while
// files are being written.
#pragma once

#include <signal.h>

namespace kernel {

// How long the process has, after an ending signal, to end by itself.
constexpr int kEndingGraceMs = 5000;

// Blocks the ending signals in the calling thread, which every thread started
// later inherits, and starts the one thread that takes them: call it first in
// main(), before any other thread starts. A signal then ends nothing by itself:
// it is kept for endingSignal(), and the wake function (when set) is called on
// that thread, to end a wait for input. A process still running kEndingGraceMs
// later, or sent a second one, ends at once with status 128 + the signal.
void takeEndingSignals();
void setEndingSignalWake(void (*wake)());

// The ending signal that arrived since takeEndingSignals(), or 0.
int endingSignal();
bool endingSignalsTaken();

// The ending signals, as a set for the signal calls.
sigset_t endingSignalSet();

// While one lives, the calling thread holds the ending signals; its mask is
// put back after. A thread started meanwhile inherits the hold for good.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace kernel
