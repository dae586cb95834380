/*
 * Runs a timer on the owning form's window, having none of its own. Changes to Enabled or Interval
 * and window creation all go through restart, which stops any running timer before it starts
 * another.
 */
#include "forms/timer.h"

#include "forms/form.h"
#include "forms/program.h"
#include "platform/user/messages/timer.h"

namespace forms {
namespace {

UINT nextTimerId() {
  // One counter serves all timers, so two on the same form get different ids.
  static UINT id = 0x7000;
  return ++id;
}

}  // namespace

Timer::Timer(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      Enabled([this] { return enabled_; },
              [this](const bool& v) {
                enabled_ = v;
                restart();
              }),
      Interval([this] { return interval_; },
               [this](const int& v) {
                 interval_ = v;
                 restart();
               }),
      id_(nextTimerId()) {
  s_.visible = false;
}

Timer::~Timer() { stop(); }

void Timer::createWindow() { restart(); }

void Timer::destroyWindow() { stop(); }

void Timer::restart() {
  stop();
  HWND owner = form().hWnd();
  if (!owner || !enabled_ || interval_ <= 0) return;
  SetTimer(owner, id_, static_cast<UINT>(interval_), nullptr);
  running_ = true;
}

void Timer::stop() {
  if (!running_) return;
  if (form().hWnd()) KillTimer(form().hWnd(), id_);
  running_ = false;
}

void Timer::elapsed() {
  // A tick already queued when the timer stopped is dropped here.
  if (running_) fire(OnTimer);
}

}  // namespace forms
