// Runs a script as the idle handler of the message loop: whenever the loop
// (the program's own or a modal one) has nothing to do, the next step runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/boot/script.h"
#include "platform/display/backend.h"

namespace boot {

class ScriptRunner {
 public:
  struct Environment {
    // Waits for host input during `pause` (headless: sleeps). Required.
    display::Backend* backend = nullptr;
    // The `start` step; throws robot::Failure when the program cannot start.
    std::function<void()> startProgram;
    // Called once, after the last step or the first failing one.
    std::function<void()> finished;
  };

  ScriptRunner(std::vector<Step> steps, Environment environment);

  // Installs onIdle as the loop's idle handler.
  void install();
  void onIdle(std::int32_t msUntilNextTimer);

  bool done() const { return done_; }
  // Every step has run and none still waits: a program that ends now ended
  // with the script's last step (a script may end by quitting the program).
  bool ranAllSteps() const { return next_ >= steps_.size() && virtualLeft_ == 0 && realUntil_ == 0; }
  bool failed() const { return failedLine_ != 0; }
  // The line of the failing step, and "step: what went wrong".
  int failedLine() const { return failedLine_; }
  const std::string& error() const { return error_; }

 private:
  void run(const Step& step);
  bool continueWaiting(std::int32_t msUntilNextTimer);
  void finish();

  std::vector<Step> steps_;
  Environment env_;
  std::size_t next_ = 0;
  std::uint32_t virtualLeft_ = 0;  // `wait` on the virtual clock
  std::uint64_t realUntil_ = 0;    // `pause`, monotonic milliseconds; 0 when not pausing
  bool done_ = false;
  int failedLine_ = 0;
  std::string error_;
};

}  // namespace boot
