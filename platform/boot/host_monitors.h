// The host's monitors fed to the system as they come, go and change.
#pragma once

#include <memory>
#include <vector>

#include "platform/host_desktop/monitor.h"
#include "platform/host_desktop/monitor_watch.h"
#include "platform/user/desktop/monitors.h"

namespace boot {

// The host's monitors on the system's screen: the primary's corner at 0, 0,
// `scale` host pixels to one of the system's (at most 16-bit coordinates).
std::vector<user::HostMonitor> systemMonitors(const std::vector<host_desktop::Monitor>& host, int scale);

class HostMonitorFeed {
 public:
  // Null without an X server to ask.
  static std::unique_ptr<HostMonitorFeed> open(int scale);
  // Gives the system the monitors when they changed; true then.
  bool poll();

 private:
  HostMonitorFeed(std::unique_ptr<host_desktop::MonitorWatch> watch, int scale)
      : watch_(std::move(watch)), scale_(scale) {}
  std::unique_ptr<host_desktop::MonitorWatch> watch_;
  int scale_;
};

}  // namespace boot
