/*
 * Converts the host's monitor list into the system's coordinates and passes it on when the host's
 * list changes. HostMonitorFeed::poll asks the watch for a changed list and hands it over through
 * systemMonitors, so changes arrive only as often as poll is called.
 */
#include "platform/boot/host_monitors.h"

#include <algorithm>
#include <climits>

namespace boot {

namespace {

// Clamps where a plain cast would wrap: 40000 becomes 32767.
std::int16_t coordinate(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, SHRT_MIN, SHRT_MAX)); }

}  // namespace

std::vector<user::HostMonitor> systemMonitors(const std::vector<host_desktop::Monitor>& host, int scale) {
  std::vector<user::HostMonitor> out;
  if (host.empty()) return out;
  scale = std::max(1, scale);
  auto primary = std::find_if(host.begin(), host.end(), [](const host_desktop::Monitor& m) { return m.primary; });
  // Without a primary the first monitor stands in. Comparing addresses below then marks exactly
  // one as primary, even if the host flags several.
  const host_desktop::Monitor& origin = primary != host.end() ? *primary : host.front();
  for (const host_desktop::Monitor& m : host) {
    user::HostMonitor s;
    // At scale 2 with the primary at x 1920, a monitor at x 0 gets left -960.
    const long left = (long{m.x} - origin.x) / scale, top = (long{m.y} - origin.y) / scale;
    // A monitor stays one pixel at least, however small the scale makes it.
    s.rect = RECT{coordinate(left), coordinate(top), coordinate(left + std::max(1, m.width / scale)),
                  coordinate(top + std::max(1, m.height / scale))};
    s.host = user::HostArea{m.x, m.y, m.width, m.height};
    s.name = m.name;
    s.primary = &m == &origin;
    out.push_back(std::move(s));
  }
  return out;
}

std::unique_ptr<HostMonitorFeed> HostMonitorFeed::open(int scale) {
  std::unique_ptr<host_desktop::MonitorWatch> watch = host_desktop::MonitorWatch::open();
  if (!watch) return nullptr;
  return std::unique_ptr<HostMonitorFeed>(new HostMonitorFeed(std::move(watch), scale));
}

bool HostMonitorFeed::poll() {
  std::optional<std::vector<host_desktop::Monitor>> monitors = watch_->changed();
  if (!monitors) return false;
  user::setHostMonitors(systemMonitors(*monitors, scale_));
  return true;
}

}  // namespace boot
