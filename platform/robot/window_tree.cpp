// Reading the window tree.
#include "platform/robot/robot.h"
#include "platform/user/input/input.h"
#include "platform/text/cp932.h"
#include "platform/user/windows/window.h"

namespace robot {

namespace {

// Depth first: a match is returned before its own descendants are searched, and the parent itself
// is not tested.
HWND findIn(HWND parent, const char* cls, const char* text) {
  for (HWND child : children(parent)) {
    bool classMatches = !cls || text::equalsIgnoreCase(className(child), cls);
    if (classMatches && (!text || windowText(child) == text)) return child;
    if (HWND found = findIn(child, cls, text)) return found;
  }
  return 0;
}

}  // namespace

std::vector<HWND> children(HWND hwnd) {
  // Collected up front, so callers walk a copy and not the live chain of siblings. GW_CHILD starts
  // at the top of the stacking order, hence front to back.
  std::vector<HWND> result;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) result.push_back(c);
  return result;
}

std::vector<HWND> topLevelWindows() { return children(GetDesktopWindow()); }

std::string className(HWND hwnd) {
  char buffer[256] = {};
  int n = GetClassName(hwnd, buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string windowText(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  // One byte more for the terminating zero; the resize below drops it, and the tail if fewer bytes
  // were copied than announced.
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  int n = GetWindowText(hwnd, buffer.data(), length + 1);
  buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return buffer;
}

RECT screenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// Hidden windows are searched too; the desktop itself is not a possible result.
HWND findWindow(const char* cls, const char* text) { return findIn(GetDesktopWindow(), cls, text); }

HWND activeWindow() {
  // An active window that is hidden is passed over, as nobody could see it take input.
  if (HWND active = GetActiveWindow(); active && IsWindowVisible(active)) return active;
  for (HWND top : topLevelWindows())
    if (IsWindowVisible(top)) return top;
  return 0;
}

}  // namespace robot
