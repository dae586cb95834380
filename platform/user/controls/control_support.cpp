/*
 * Small helpers the controls share for measuring, painting and talking to the parent window. They
 * keep no state of their own, and parent messages go through SendMessage, so the parent's handler
 * has finished by the time they return.
 */
#include "platform/user/controls/control_support.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

int controlLineHeight(HWND hwnd, HFONT font) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return 1;
  int height = 1;
  {
    paint::FontScope scope(hdc, font);
    height = std::max(1, paint::lineHeight(hdc));
  }
  ReleaseDC(hwnd, hdc);
  return height;
}

void notifyParent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
}

HBRUSH controlColorBrush(HWND hwnd, HDC hdc, WORD ctlType) {
  HWND parent = GetParent(hwnd);
  // Defaults are set first so that the parent's answer can override them. Without a parent, or
  // with a 0 answer, the window-colour brush is used.
  SetTextColor(hdc, GetSysColor(ctlType == CTLCOLOR_BTN ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, ctlType)) : 0;
  return brush ? static_cast<HBRUSH>(brush) : sysColorBrush(COLOR_WINDOW);
}

DWORD windowStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool hasFocus(HWND hwnd) { return GetFocus() == hwnd; }

std::string windowText(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  // One byte more than the text for the terminator; the resize then cuts to what was really
  // copied.
  std::string s(static_cast<std::size_t>(length) + 1, '\0');
  int got = GetWindowText(hwnd, s.data(), length + 1);
  s.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
  return s;
}

POINT pointFromLParam(LPARAM lp) {
  // The words are sign-extended because a captured mouse can be left of or above the window:
  // 0xFFFF is -1, not 65535.
  return POINT{static_cast<std::int16_t>(LOWORD(static_cast<std::uint32_t>(lp))),
               static_cast<std::int16_t>(HIWORD(static_cast<std::uint32_t>(lp)))};
}

RECT clientRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

}  // namespace user

namespace user {

void dropTypedCharacter(unsigned char foldedLetter) {
  for (UINT kind : {WM_CHAR, WM_SYSCHAR}) {
    MSG m;
    // Looks without removing, so a different character stays queued. Only the first message of
    // each kind is examined, and foldedLetter must be lower case: a queued 'F' (70) becomes 'f'
    // (102) before the comparison.
    if (!PeekMessage(&m, 0, kind, kind, PM_NOREMOVE)) continue;
    unsigned char c = static_cast<unsigned char>(m.wParam);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    if (c == foldedLetter) PeekMessage(&m, 0, kind, kind, PM_REMOVE);
  }
}

}  // namespace user
