#include "platform/display/seamless/mirrored_windows.h"

#include "platform/user/windows/window.h"

namespace display {

namespace {

std::string textOf(HWND hwnd) {
  // One character more than the text, for the terminating zero; the resize below then cuts to the
  // length really copied.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

std::vector<MirroredWindow> mirroredWindows() {
  std::vector<MirroredWindow> shown;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h)) continue;
    MirroredWindow m;
    m.hwnd = h;
    m.area = user::screenAreaOf(h);
    if (m.area.right <= m.area.left || m.area.bottom <= m.area.top) continue;
    auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    bool framed = (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) || (style & WS_MINIMIZE);
    // A tool tip may be made a child of the desktop rather than a pop-up; either way it has no frame to manage.
    m.popUp = (style & (WS_POPUP | WS_CHILD)) && !framed;
    m.above = (static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0;
    m.owner = GetWindow(h, GW_OWNER);
    m.title = textOf(h);
    shown.push_back(std::move(m));
  }
  // A modal window nobody owns (a form shown modally) belongs to the window it disabled.
  for (MirroredWindow& m : shown) {
    if (m.owner || m.popUp || !IsWindowEnabled(m.hwnd)) continue;
    for (const MirroredWindow& other : shown)
      if (!other.popUp && !IsWindowEnabled(other.hwnd)) {
        m.owner = other.hwnd;
        break;
      }
  }
  return shown;
}

}  // namespace display
