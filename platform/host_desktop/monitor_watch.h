// The X server's monitors, watched through RandR's notifications (a monitor
// plugged in, turned off, resized or rotated) and asked for again every 3 s,
// since the server announces no monitor set with `xrandr --setmonitor`.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/host_desktop/monitor.h"

namespace host_desktop {

class XConnection;

class MonitorWatch {
 public:
  // Null when no X server answers on DISPLAY.
  static std::unique_ptr<MonitorWatch> open();
  ~MonitorWatch();

  // The monitors when they changed since the last call (the first call
  // always), without waiting for any notice; nothing otherwise, or once the
  // server is gone.
  std::optional<std::vector<Monitor>> changed();

 private:
  explicit MonitorWatch(std::unique_ptr<XConnection> x, int randrEvent);
  std::unique_ptr<XConnection> x_;
  int randrEvent_ = -1;  // RandR's first event number; -1 without RandR
  bool first_ = true;
  std::vector<Monitor> last_;
  long long lastAskedMs_ = 0;
};

}  // namespace host_desktop
