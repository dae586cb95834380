// The host's monitors, as the system's later monitor calls report them: each
// monitor's rectangle on the screen, which is primary. The first monitor
// (the primary) is the system's own screen; with no monitors known the whole
// screen counts as one.
#pragma once

#include <string>
#include <vector>

#include "platform/base/win16.h"

using HMONITOR = HANDLE;

constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;

constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;

// Sent to every top-level window when a monitor came, went or changed.
constexpr UINT WM_DISPLAYCHANGE = 0x007E;

struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor{};
  RECT rcWork{};
  DWORD dwFlags = 0;
};

using MONITORENUMPROC = BOOL (*)(HMONITOR monitor, HDC hdc, RECT* rect, LPARAM data);

// Calls `proc` for each monitor that meets `clip` (null: all), primary first,
// until it returns FALSE. `hdc` is passed on as given.
BOOL EnumDisplayMonitors(HDC hdc, const RECT* clip, MONITORENUMPROC proc, LPARAM data);
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
// The monitor holding the larger part of the window (or the point); where
// none does, by `flags`.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);

namespace user {

// One monitor as the host reports it. `rect` is on the system's screen (the
// primary's corner at 0, 0); `hostRect` in the host's own pixels, with the
// host's name for it, so that the host desktop can find it again.
struct HostArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const HostArea&) const = default;
};
struct HostMonitor {
  RECT rect{};
  HostArea host;
  std::string name;
  bool primary = false;
  bool operator==(const HostMonitor&) const = default;
};

// Takes the host's monitors. Empty monitors are left out; none at all, or
// none marked primary, make the first (or the whole screen) primary. When the
// list differs from the one before, each top-level window is sent
// WM_DISPLAYCHANGE. A monitor keeps its handle while its name (or, unnamed,
// its rectangle) stays.
void setHostMonitors(std::vector<HostMonitor> monitors);

// The monitors as the calls report them, primary first.
struct MonitorEntry {
  HMONITOR handle = 0;
  HostMonitor monitor;
};
std::vector<MonitorEntry> monitors();

// Forgets the host's monitors.
void resetMonitors();

}  // namespace user
