/*
 * Paints the window's own text as a bold title with a one-pixel rule under it. Setting the text
 * stores it and asks for a repaint. The bold font is made at WM_NCCREATE, kept per window in
 * States and freed at WM_NCDESTROY; painting and titleBandHeight both use it, so the height fits
 * what is drawn.
 */
#include "platform/help/title_band.h"

#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/controls.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace help {

namespace {

constexpr int kPadding = 6;
// Same value as in the topic view, so title and text line up when both windows start at the same
// x.
constexpr int kMargin = 8;

struct BandState {
  HFONT font = 0;
};

using States = user::ControlStates<BandState>;

LRESULT bandProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    States::system().create(hwnd).font = CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  BandState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY:
      DeleteObject(s->font);
      States::system().destroy(hwnd);
      return DefWindowProc(hwnd, msg, wp, lp);
    // WM_PAINT fills the whole client area itself, so a separate erase would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT r = user::clientRect(hwnd);
      user::paint::fillSysColor(hdc, r, COLOR_WINDOW);
      RECT rule{r.left, static_cast<std::int16_t>(r.bottom - 1), r.right, r.bottom};
      user::paint::fillSysColor(hdc, rule, COLOR_BTNSHADOW);
      user::paint::FontScope font(hdc, s->font);
      user::paint::drawText(hdc, kMargin, kPadding, user::windowText(hwnd), GetSysColor(COLOR_WINDOWTEXT));
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void registerTitleBandClass() { user::registerControlClass(kTitleBandClass, bandProc, 0, -1); }

int titleBandHeight(HWND band) {
  BandState* s = States::system().find(band);
  HDC hdc = GetDC(band);
  int height = 0;
  {
    user::paint::FontScope font(hdc, s ? s->font : 0);
    height = user::paint::lineHeight(hdc);
  }
  ReleaseDC(band, hdc);
  // The 1 is the rule's row: a line height of 20 gives 20 + 12 + 1 = 33, with the rule in row 32.
  return height + 2 * kPadding + 1;
}

}  // namespace help
