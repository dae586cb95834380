/*
 * Follows the monitor list over an X connection of its own. open() subscribes to RandR's notices,
 * and the caller then polls changed(), which drains the event queue, reads the monitors again
 * after a notice or once the interval has passed, and hands out the list only if it differs from
 * the last one handed out.
 */
#include "platform/host_desktop/monitor_watch.h"

#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <time.h>

#include "platform/host_desktop/backend.h"
#include "platform/host_desktop/x_connection.h"

namespace host_desktop {

namespace {

constexpr long long kAskEveryMs = 3000;

}  // namespace

std::unique_ptr<MonitorWatch> MonitorWatch::open() {
  XErrorTrap trap;
  try {
    auto x = std::make_unique<XConnection>();
    int event = -1, error = 0;
    if (XRRQueryExtension(x->display(), &event, &error))
      XRRSelectInput(x->display(), x->root(),
                     RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask |
                         RROutputPropertyNotifyMask | RRResourceChangeNotifyMask);
    else event = -1;
    // A nonzero sync() counts as a failed subscription: with -1 no event matches, and the watch
    // relies on the timed question alone.
    if (x->sync() != 0) event = -1;
    return std::unique_ptr<MonitorWatch>(new MonitorWatch(std::move(x), event));
  } catch (const Failure&) {
    return nullptr;
  }
}

MonitorWatch::MonitorWatch(std::unique_ptr<XConnection> x, int randrEvent)
    : x_(std::move(x)), randrEvent_(randrEvent) {}
MonitorWatch::~MonitorWatch() = default;

std::optional<std::vector<Monitor>> MonitorWatch::changed() {
  if (x_->lost()) return std::nullopt;
  Display* d = x_->display();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  const bool askDue = first_ || nowMs - lastAskedMs_ >= kAskEveryMs;
  // Nothing come from the server and no question due: the idle program makes no call.
  pollfd waiting{ConnectionNumber(d), POLLIN, 0};
  // Xlib may already have read events into its own queue, where poll() on the socket would not see
  // them, so both are checked.
  if (!askDue && QLength(d) == 0 && poll(&waiting, 1, 0) == 0) return std::nullopt;
  XErrorTrap trap;
  bool told = false;
  // Whatever the notices, the monitors are read again once.
  while (!x_->lost() && XPending(d) > 0) {
    XEvent e;
    XNextEvent(d, &e);
    XRRUpdateConfiguration(&e);
    // RandR numbers its events from this base: the screen change is the base itself, RRNotify the
    // one after it.
    if (randrEvent_ >= 0 && e.type >= randrEvent_ && e.type <= randrEvent_ + RRNotify) told = true;
  }
  if (x_->lost() || (!told && !askDue)) return std::nullopt;
  // A reading that fails below still counts as asked, so the next waits for a notice or the
  // interval, unless no list was ever returned and first_ is still set.
  lastAskedMs_ = nowMs;
  std::vector<Monitor> monitors = x_->monitors();
  if (x_->sync() != 0 || x_->lost()) return std::nullopt;
  if (!first_ && monitors == last_) return std::nullopt;
  first_ = false;
  last_ = monitors;
  return monitors;
}

}  // namespace host_desktop
