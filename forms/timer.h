// A timer: Timer fires every Interval milliseconds while Enabled.
#pragma once

#include <functional>

#include "forms/control.h"

namespace forms {

class Timer : public Control {
 public:
  Timer(Form* form, std::string name, int index, Control* container);
  ~Timer() override;
  Prop<bool> Enabled;
  Prop<int> Interval;
  std::function<void()> OnTimer;

  void createWindow() override;
  void destroyWindow() override;
  bool canFocus() const override { return false; }
  UINT timerId() const { return id_; }
  // Fires OnTimer only while running_ is true, so a tick still queued when stop ran is dropped.
  void elapsed();
  void stop();

 protected:
  WindowSpec windowSpec() const override { return {}; }

 private:
  void restart();
  bool enabled_ = true;
  int interval_ = 0;
  UINT id_ = 0;
  // True from the SetTimer in restart until stop, which makes a second stop harmless.
  bool running_ = false;
};

}  // namespace forms
