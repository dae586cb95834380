#include "platform/user/desktop/screen_saver.h"

#include "platform/text/cp932.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

struct SaverState {
  HostSaverCheck check;
  HWND window = 0;
};

SaverState& saver() {
  static SaverState state;
  return state;
}

// Hidden: the host shows its own saver; only its existence speaks.
HWND createSaverWindow() {
  WNDCLASS probe;
  if (!GetClassInfo(0, kScreenSaverClass, &probe)) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kScreenSaverClass;
    RegisterClass(&wc);
  }
  return CreateWindowEx(WS_EX_TOPMOST, kScreenSaverClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

}  // namespace

void setHostSaverCheck(HostSaverCheck check) { saver().check = std::move(check); }

void followHostSaver() {
  SaverState& s = saver();
  if (!s.check) return;
  bool running = s.check();
  // A window of a system since reset is gone: its handle names no window, or another one.
  char name[32] = {};
  bool shown = s.window && GetClassName(s.window, name, sizeof name) && text::equalsIgnoreCase(name, kScreenSaverClass);
  if (running && !shown) {
    s.window = createSaverWindow();
  } else if (!running && shown) {
    DestroyWindow(s.window);
    s.window = 0;
  }
}

}  // namespace user
