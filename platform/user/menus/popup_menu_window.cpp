/*
 * Registers the pop-up menu window class and creates its windows, which hold no menu state and
 * hand their painting to the menu loop.
 */
#include "platform/user/menus/popup_menu_window.h"

#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/windows/window.h"

namespace user {

const char* const kPopupMenuClass = "#32768";

namespace {

LRESULT popupMenuProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      paintPopupMenuWindow(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Reports the background as erased, leaving all drawing to WM_PAINT.
    case WM_ERASEBKGND: return 1;
    // A click must not take activation away from the owner.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void registerPopupMenuClass() {
  WNDCLASS wc;
  wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = popupMenuProc;
  wc.lpszClassName = kPopupMenuClass;
  RegisterClass(&wc);
}

HWND createPopupMenuWindow(HWND owner, int x, int y, int width, int height) {
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, kPopupMenuClass, "", WS_POPUP, x, y, width, height, owner, 0, 0, nullptr);
  // Shown without being activated, for the same reason.
  ShowWindow(hwnd, SW_SHOWNA);
  return hwnd;
}

}  // namespace user
