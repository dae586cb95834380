/*
 * Runs a parsed script one step at a time from the message loop's idle handler. onIdle first lets
 * the host's events in, then serves a wait still pending through continueWaiting, and only then
 * takes the next step and hands it to run, which calls the robot functions. Waits do not block
 * inside run: they set virtualLeft_ or realUntil_, and later idle calls use them up while timers
 * and messages go on. The end of the steps or the first robot::Failure leads to finish, after
 * which onIdle does nothing.
 */
#include "platform/boot/script_runner.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/kernel/clock.h"
#include "platform/robot/robot.h"
#include "platform/robot/shown_text.h"
#include "platform/text/cp932.h"
#include "platform/user/messages/message_loop.h"

namespace boot {

namespace {

std::uint64_t monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

std::string absoluteHostPath(const std::string& path) {
  if (path.starts_with("/")) return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// Menu, press and pick steps act on whatever window is active when they run; with none, the step
// fails instead of passing a null handle on.
HWND inputWindow() {
  HWND hwnd = robot::activeWindow();
  if (!hwnd) throw robot::Failure("no window is active");
  return hwnd;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<Step> steps, Environment environment)
    : steps_(std::move(steps)), env_(std::move(environment)) {}

void ScriptRunner::install() {
  // The handler holds a bare pointer to this runner, so the runner must stay in place and alive
  // for as long as the handler may be called.
  user::setIdleHandler([this](std::int32_t ms) { onIdle(ms); });
}

bool ScriptRunner::continueWaiting(std::int32_t msUntilNextTimer) {
  kernel::Clock& clock = kernel::Clock::system();
  if (virtualLeft_ > 0) {
    // Stop at each timer, so that they fire in order of due time.
    std::uint32_t slice = virtualLeft_;
    // With 100 ms left and a timer due in 30, the clock moves 30 and 70 remain for the next call.
    // A negative msUntilNextTimer sets no limit.
    if (msUntilNextTimer >= 0) slice = std::min(slice, static_cast<std::uint32_t>(msUntilNextTimer));
    clock.advance(slice);
    virtualLeft_ -= slice;
    return true;
  }
  if (realUntil_ == 0) return false;
  std::uint64_t now = monotonicMs();
  if (now >= realUntil_) {
    realUntil_ = 0;
    return false;
  }
  std::int64_t slice = static_cast<std::int64_t>(realUntil_ - now);
  if (msUntilNextTimer >= 0) slice = std::min<std::int64_t>(slice, msUntilNextTimer);
  env_.backend->waitForInput(static_cast<std::int32_t>(slice));
  // A virtual clock keeps pace with real time while the system runs on its own.
  if (clock.isVirtual()) {
    // Capped at the slice so that the clock cannot pass the next timer: if a 30 ms wait takes 45,
    // it moves 30. Input that ends the wait after 5 moves it 5.
    std::uint64_t elapsed = std::min<std::uint64_t>(monotonicMs() - now, static_cast<std::uint64_t>(slice));
    clock.advance(static_cast<std::uint32_t>(elapsed));
  }
  return true;
}

void ScriptRunner::onIdle(std::int32_t msUntilNextTimer) {
  if (done_) return;
  // The host's events are read between steps as while waiting: left unread, a real
  // window's would pile up for as long as the script runs.
  env_.backend->waitForInput(0);
  if (continueWaiting(msUntilNextTimer)) return;
  if (next_ >= steps_.size()) {
    finish();
    return;
  }
  // Taken before it runs: a step may run a nested loop that comes back here.
  const Step& step = steps_[next_++];
  try {
    run(step);
  } catch (const robot::Failure& failure) {
    // parseScript counts lines from 1, so failed() can take 0 to mean that no step has failed.
    failedLine_ = step.line;
    error_ = std::string(stepName(step.kind)) + ": " + failure.what();
    finish();
  }
}

void ScriptRunner::finish() {
  if (done_) return;
  done_ = true;
  if (env_.finished) env_.finished();
}

void ScriptRunner::run(const Step& step) {
  const auto& n = step.numbers;
  const auto& t = step.texts;
  switch (step.kind) {
    case StepKind::Idle: return;
    case StepKind::Wait:
      // On a virtual clock the wait costs no real time; on a real one it is the same as a pause.
      if (kernel::Clock::system().isVirtual()) {
        virtualLeft_ = static_cast<std::uint32_t>(n[0]);
        return;
      }
      [[fallthrough]];
    case StepKind::Pause: realUntil_ = monotonicMs() + static_cast<std::uint64_t>(n[0]); return;
    case StepKind::Move: return robot::move(n[0], n[1]);
    case StepKind::Click: return robot::click(n[0], n[1]);
    case StepKind::RightClick: return robot::rightClick(n[0], n[1]);
    case StepKind::DoubleClick: return robot::doubleClick(n[0], n[1]);
    case StepKind::Drag: return robot::drag(n[0], n[1], n[2], n[3]);
    case StepKind::Key:
      for (const std::string& chord : t) robot::key(chord);
      return;
    case StepKind::Type: return robot::type(t[0]);
    case StepKind::Drop: {
      std::vector<std::string> paths;
      for (const std::string& p : t) {
        std::string path = absoluteHostPath(p);
        // The paths are checked before the drop, so one missing file fails the step with nothing
        // dropped.
        if (access(path.c_str(), F_OK) != 0) throw robot::Failure("no such file " + path);
        paths.push_back(path);
      }
      return robot::drop(n[0], n[1], paths);
    }
    case StepKind::Menu: return robot::chooseMenu(inputWindow(), t[0]);
    case StepKind::SysMenu: return robot::chooseSystemMenu(inputWindow(), t[0]);
    case StepKind::Press: return robot::press(inputWindow(), t[0]);
    case StepKind::Pick:
    case StepKind::DoublePick: return robot::pick(inputWindow(), t[0], step.kind == StepKind::DoublePick);
    case StepKind::ExpectBox: {
      HWND box = robot::messageBoxOnTop();
      if (!box) {
        HWND top = robot::activeWindow();
        std::string onTop = top ? " (on top: \"" + text::toUtf8(robot::windowText(top)) + "\")" : "";
        throw robot::Failure("no message box is on top" + onTop);
      }
      std::string shown = robot::shownText(robot::messageBoxText(box));
      // The whole text must match, compared in CP932; only the error message is turned into UTF-8.
      if (shown != t[0]) throw robot::Failure("the message box says \"" + text::toUtf8(shown) + "\"");
      return;
    }
    case StepKind::Start:
      if (!env_.startProgram) throw robot::Failure("there is no program to start");
      return env_.startProgram();
    case StepKind::Screenshot: return robot::screenshot(t[0]);
    case StepKind::Dump: return robot::dumpTo(t[0]);
  }
}

}  // namespace boot
