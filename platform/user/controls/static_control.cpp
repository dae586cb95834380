/*
 * Implements the window procedure of static controls, with font and icon kept in a per-window
 * state. WM_NCCREATE makes that state, and messages for a window without one fall through to
 * DefWindowProc. Painting comes back from the shared control code through a callback, and the low
 * style bits choose between icon, filled rectangle, frame and text.
 */
#include "platform/user/controls/static_control.h"

#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/dialog_codes.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

struct StaticState : ControlState {
  HICON icon = 0;
};

using States = ControlStates<StaticState>;

void paintText(HWND hwnd, HDC hdc, const StaticState& s, DWORD kind, bool prefixed) {
  RECT r = clientRect(hwnd);
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_STATIC);
  FillRect(hdc, &r, back);
  paint::FontScope font(hdc, s.font);
  // Read after controlColorBrush, so that a text colour the parent sets on the DC for
  // CTLCOLOR_STATIC is used; a disabled control gets the grey colour instead.
  COLORREF color = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  std::string text = windowText(hwnd);
  bool wrap = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
  // Only the left, centre and right kinds wrap at the client width; the others pass a width of 0.
  std::vector<std::string> lines = paint::wrapLines(hdc, text, wrap ? r.right - r.left : 0, prefixed);
  if (kind == SS_SIMPLE) lines.resize(1);
  int height = paint::lineHeight(hdc);
  int y = r.top;
  for (const std::string& line : lines) {
    int w = prefixed ? paint::prefixedExtent(hdc, line).cx : paint::textExtent(hdc, line).cx;
    int x = r.left;
    if (kind == SS_CENTER) x = (r.left + r.right - w) / 2;
    else if (kind == SS_RIGHT) x = r.right - w;
    if (prefixed) paint::drawPrefixed(hdc, x, y, line, color);
    else paint::drawText(hdc, x, y, line, color);
    y += height;
  }
}

void paintStatic(HWND hwnd, HDC hdc, const StaticState& s) {
  DWORD style = windowStyle(hwnd);
  // The low five bits hold one kind, not flags to combine. SS_NOPREFIX (0x80) lies outside the
  // mask, so 0x82 is SS_RIGHT without prefixes.
  DWORD kind = style & 0x1F;
  RECT r = clientRect(hwnd);
  switch (kind) {
    case SS_ICON:
      FillRect(hdc, &r, controlColorBrush(hwnd, hdc, CTLCOLOR_STATIC));
      if (s.icon) DrawIcon(hdc, 0, 0, s.icon);
      return;
    case SS_BLACKRECT: return paint::fillSysColor(hdc, r, COLOR_WINDOWFRAME);
    case SS_GRAYRECT: return paint::fillSysColor(hdc, r, COLOR_BACKGROUND);
    case SS_WHITERECT: return paint::fillSysColor(hdc, r, COLOR_WINDOW);
    case SS_BLACKFRAME: return paint::frameColor(hdc, r, GetSysColor(COLOR_WINDOWFRAME));
    case SS_GRAYFRAME: return paint::frameColor(hdc, r, GetSysColor(COLOR_BACKGROUND));
    case SS_WHITEFRAME: return paint::frameColor(hdc, r, GetSysColor(COLOR_WINDOW));
    default: return paintText(hwnd, hdc, s, kind, !(style & SS_NOPREFIX));
  }
}

}  // namespace

LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    States::system().create(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  StaticState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    // Mouse input passes to the window beneath, so a label does not take clicks from what it lies
    // on.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_SETICON: {
      HICON previous = s->icon;
      s->icon = static_cast<HICON>(wp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return previous;
    }
    case STM_GETICON: return s->icon;
    default: return commonControlMessage(hwnd, msg, wp, lp, *s, [&](HDC hdc) { paintStatic(hwnd, hdc, *s); });
  }
}

}  // namespace user
