/*
 * Keeps the host's monitor list and answers the monitor calls from it. setHostMonitors cleans and
 * orders a new list, carries handles over from the previous one, and only when something differs
 * stores a change worth telling: the wallpaper is marked due and the top-level windows get a
 * message. The calls read the list through monitors(), which returns a copy that is never empty,
 * with the primary first; code here relies on both when it takes front(). The point and window
 * lookups turn their argument into a rectangle and leave the choice to MonitorFromRect.
 */
#include "platform/user/desktop/monitors.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/gdi_rect.h"
#include "platform/user/desktop/desktop_window.h"
#include "platform/user/messages/messages.h"
#include "platform/user/user_state.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_geometry.h"

namespace user {

namespace {

struct MonitorState {
  std::vector<MonitorEntry> host;
  // Handle of the stand-alone entry used while `host` is empty. It is made once and lasts until
  // the reset, so it stays the same when host monitors come and go in between.
  HMONITOR wholeScreen = 0;
  HMONITOR nextHandle = 1;
};

MonitorState& state() {
  static MonitorState s;
  return s;
}

HMONITOR freshHandle() {
  MonitorState& s = state();
  HMONITOR h = s.nextHandle++;
  // 0 means "no monitor" in the lookups, so the counter skips it when it wraps.
  if (s.nextHandle == 0) s.nextHandle = 1;
  return h;
}

bool sameMonitor(const HostMonitor& a, const HostMonitor& b) {
  // Names decide as soon as one side has one, so a named monitor that moves or turns is still the
  // same. A named and an unnamed one never match, even on equal rectangles.
  return a.name.empty() && b.name.empty() ? a.rect == b.rect : a.name == b.name;
}

// Each side is held at 0 on its own; otherwise a rectangle reversed both ways would multiply two
// negatives into a positive area.
long area(const RECT& r) { return std::max(0L, long{r.right} - r.left) * std::max(0L, long{r.bottom} - r.top); }

long overlap(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) ? area(both) : 0;
}

// How far a rectangle lies from another; 0 when they meet.
long distance(const RECT& a, const RECT& b) {
  // At most one of the two gaps is positive; overlapping spans give 0. The point (850, 900)
  // against the monitor 800..1400 by 0..800 has dx 0 and dy 100, so 100; against 0..800 by 0..600
  // it is 50 + 300 = 350.
  long dx = std::max({0L, long{b.left} - a.right, long{a.left} - b.right});
  long dy = std::max({0L, long{b.top} - a.bottom, long{a.top} - b.bottom});
  return dx + dy;
}

// Returns a copy, since the list searched is a temporary that ends with the loop.
std::optional<MonitorEntry> find(HMONITOR h) {
  for (MonitorEntry& e : monitors())
    if (e.handle == h) return e;
  return std::nullopt;
}

}  // namespace

void setHostMonitors(std::vector<HostMonitor> given) {
  MonitorState& s = state();
  std::vector<MonitorEntry> next;
  for (HostMonitor& m : given) {
    if (m.rect.right <= m.rect.left || m.rect.bottom <= m.rect.top) continue;
    next.push_back(MonitorEntry{0, std::move(m)});
  }
  auto primary = std::find_if(next.begin(), next.end(), [](const MonitorEntry& e) { return e.monitor.primary; });
  if (primary == next.end()) primary = next.begin();
  // Brings the primary to the front and leaves the others in the host's order: left, main, tall
  // becomes main, left, tall.
  if (primary != next.end()) std::rotate(next.begin(), primary, primary + 1);
  // Exactly one entry ends up primary, even if the host marked several or none.
  for (std::size_t i = 0; i < next.size(); ++i) next[i].monitor.primary = i == 0;
  for (MonitorEntry& e : next) {
    // Looks only at the list just before this one, so a monitor that was missing from it comes
    // back with a new handle.
    auto same = std::find_if(s.host.begin(), s.host.end(),
                             [&](const MonitorEntry& old) { return sameMonitor(old.monitor, e.monitor); });
    e.handle = same != s.host.end() ? same->handle : freshHandle();
  }
  // Handles, order and flags must be settled by now, as they take part in the comparison. The size
  // is tested first because std::equal would otherwise read past the end of a shorter old list.
  bool changed = next.size() != s.host.size() || !std::equal(next.begin(), next.end(), s.host.begin(),
                                                             [](const MonitorEntry& a, const MonitorEntry& b) {
                                                               return a.handle == b.handle && a.monitor == b.monitor;
                                                             });
  s.host = std::move(next);
  if (!changed) return;
  markWallpaperDue();
  // Through monitors() and not s.host, which may be empty now; the whole screen's size is reported
  // then.
  const RECT screen = monitors().front().monitor.rect;
  const LPARAM size = MAKELONG(static_cast<WORD>(rectWidth(screen)), static_cast<WORD>(rectHeight(screen)));
  // Posted, not sent, so no window procedure runs during this loop; by the time one does,
  // monitors() gives the new list. 32 is the colour depth in bits, and `size` holds the width in
  // its low word, the height in its high word.
  for (HWND h : desktopWindow().children) PostMessage(h, WM_DISPLAYCHANGE, 32, size);
}

std::vector<MonitorEntry> monitors() {
  MonitorState& s = state();
  if (!s.host.empty()) return s.host;
  if (!s.wholeScreen) s.wholeScreen = freshHandle();
  const RECT& screen = desktopWindow().rect;
  HostMonitor whole;
  whole.rect = RECT{0, 0, static_cast<std::int16_t>(rectWidth(screen)), static_cast<std::int16_t>(rectHeight(screen))};
  whole.host = HostArea{0, 0, rectWidth(screen), rectHeight(screen)};
  whole.primary = true;
  return {MonitorEntry{s.wholeScreen, whole}};
}

void resetMonitors() { state() = MonitorState{}; }

}  // namespace user

BOOL EnumDisplayMonitors(HDC hdc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  // The loop runs over its own copy, so the list stays valid even if `proc` leads to a change of
  // monitors.
  for (user::MonitorEntry& e : user::monitors()) {
    // A copy as well: `proc` gets a writable pointer, cut to the clip where there is one.
    RECT shown = e.monitor.rect;
    if (clip && !IntersectRect(&shown, &e.monitor.rect, clip)) continue;
    if (!proc(e.handle, hdc, &shown, data)) break;
  }
  return TRUE;
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  std::optional<user::MonitorEntry> e = user::find(monitor);
  // The caller must set cbSize beforehand. A larger structure is accepted, but only the fields
  // below are filled.
  if (!e || !info || info->cbSize < sizeof(MONITORINFO)) return FALSE;
  info->rcMonitor = e->monitor.rect;
  // No part of the screen is set aside, so the work area equals the monitor.
  info->rcWork = e->monitor.rect;
  info->dwFlags = e->monitor.primary ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  if (!rect) return 0;
  std::vector<user::MonitorEntry> list = user::monitors();
  const user::MonitorEntry* best = nullptr;
  long bestOverlap = 0;
  for (const user::MonitorEntry& e : list) {
    long o = user::overlap(*rect, e.monitor.rect);
    // Only a strictly larger overlap wins, so on a tie the earlier entry stays, and the primary
    // comes before all others.
    if (o > bestOverlap) best = &e, bestOverlap = o;
  }
  // An empty rectangle (a point) lies on the monitor whose edges hold it.
  if (!best && user::area(*rect) == 0)
    for (const user::MonitorEntry& e : list)
      if (rect->left >= e.monitor.rect.left && rect->left < e.monitor.rect.right && rect->top >= e.monitor.rect.top &&
          rect->top < e.monitor.rect.bottom) {
        // Left and top edges belong to a monitor, right and bottom ones do not: with monitors at
        // 0..800 and 800..1400, x = 800 lies on the second only.
        best = &e;
        break;
      }
  if (best) return best->handle;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return list.front().handle;
  if (flags != MONITOR_DEFAULTTONEAREST) return 0;
  // Starts from the primary, which also keeps a tie.
  best = &list.front();
  for (const user::MonitorEntry& e : list)
    if (user::distance(*rect, e.monitor.rect) < user::distance(*rect, best->monitor.rect)) best = &e;
  return best->handle;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  // Has no area, so it overlaps nothing and is placed by MonitorFromRect's test for empty
  // rectangles.
  RECT at{point.x, point.y, point.x, point.y};
  return MonitorFromRect(&at, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  // Without a window there is no position to measure from, so "nearest" gives the primary too.
  if (!IsWindow(hwnd)) return flags == MONITOR_DEFAULTTONULL ? 0 : user::monitors().front().handle;
  RECT r{};
  GetWindowRect(hwnd, &r);
  return MonitorFromRect(&r, flags);
}
