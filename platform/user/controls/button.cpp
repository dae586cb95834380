/*
 * Runs a window that can be a push button, check box, option button, group box or owner-drawn
 * button; the low style bits choose which, and they are read anew for each message. buttonProc
 * turns mouse, space key and focus messages into changes of one ButtonState per window, made at
 * WM_NCCREATE and looked up afterwards. setPushed and setCheck store a change and draw it at once
 * through redraw, while other painting goes through commonControlMessage; both routes end in
 * paintButton. A completed press ends in click, which updates the automatic kinds and then tells
 * the parent.
 */
#include "platform/user/controls/button.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

struct ButtonState : ControlState {
  // 0 is off, 1 is on and 2 is the grey third state; setCheck does not limit the value, so its
  // callers must stay within 0 to 2.
  UINT check = 0;
  bool pushed = false;    // drawn down
  bool tracking = false;  // the mouse button went down on it and is still held
  // Space went down here and has not come up; without it a key-up that began in another window
  // would count as a click.
  bool spaceDown = false;
};

using States = ControlStates<ButtonState>;

// The kind is the low four style bits only, so BS_LEFTTEXT (0x20) can be combined with it: 0x23 is
// still BS_AUTOCHECKBOX.
DWORD kind(HWND hwnd) { return windowStyle(hwnd) & 0x0F; }
bool isPush(DWORD k) { return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_USERBUTTON; }
bool isRadio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool isCheck(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }

// The record lives on this stack frame, so it must go by SendMessage, which returns only after the
// parent has drawn. Without a parent nothing is drawn. A pressed, focused and enabled button
// reports state 0x0001 | 0x0010 = 0x0011.
void drawOwner(HWND hwnd, HDC hdc, UINT action, const ButtonState& s) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = action;
  dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (hasFocus(hwnd) ? ODS_FOCUS : 0) |
                  (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = clientRect(hwnd);
  HWND parent = GetParent(hwnd);
  if (parent) SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

RECT inset(RECT r, int d) {
  InflateRect(&r, -d, -d);
  return r;
}

// DrawFocusRect inverts pixels, so a second call at the same place would erase the frame. The
// callers fill the background first, which lets each repaint start without one.
void drawFocusAround(HDC hdc, int x, int y, SIZE text) {
  RECT f{static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1), static_cast<std::int16_t>(x + text.cx + 1),
         static_cast<std::int16_t>(y + text.cy + 1)};
  DrawFocusRect(hdc, &f);
}

void paintPush(HWND hwnd, HDC hdc, const ButtonState& s) {
  RECT r = clientRect(hwnd);
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_BTN);
  // The whole client area is filled first because the outline leaves its corner pixels undrawn,
  // and this brush has to show there.
  FillRect(hdc, &r, back);
  bool isDefault = kind(hwnd) == BS_DEFPUSHBUTTON;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  // A one-pixel black outline with its corners cut off; two pixels for the default button.
  RECT outline = r;
  for (int i = 0; i < (isDefault ? 2 : 1); ++i) {
    RECT o = inset(outline, i);
    RECT top{static_cast<std::int16_t>(o.left + 1), o.top, static_cast<std::int16_t>(o.right - 1),
             static_cast<std::int16_t>(o.top + 1)};
    RECT bottom{static_cast<std::int16_t>(o.left + 1), static_cast<std::int16_t>(o.bottom - 1),
                static_cast<std::int16_t>(o.right - 1), o.bottom};
    RECT left{o.left, static_cast<std::int16_t>(o.top + 1), static_cast<std::int16_t>(o.left + 1),
              static_cast<std::int16_t>(o.bottom - 1)};
    RECT right{static_cast<std::int16_t>(o.right - 1), static_cast<std::int16_t>(o.top + 1), o.right,
               static_cast<std::int16_t>(o.bottom - 1)};
    for (const RECT& e : {top, bottom, left, right}) paint::fillColor(hdc, e, frame);
  }
  // The face starts just inside the outline: 2 pixels in for the default button, 1 for the others.
  RECT face = inset(r, isDefault ? 2 : 1);
  paint::fillSysColor(hdc, face, COLOR_BTNFACE);
  // Pressed, the face loses its two-pixel bevel and gets a one-pixel shadow along the top and
  // left; the caption moves 1 pixel right and down with it.
  if (s.pushed) {
    RECT shade{face.left, face.top, face.right, static_cast<std::int16_t>(face.top + 1)};
    paint::fillSysColor(hdc, shade, COLOR_BTNSHADOW);
    shade = RECT{face.left, face.top, static_cast<std::int16_t>(face.left + 1), face.bottom};
    paint::fillSysColor(hdc, shade, COLOR_BTNSHADOW);
  } else {
    paint::bevel(hdc, face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 2);
  }
  // The font has to be selected before the caption is measured, or the centring would use the
  // widths of another font.
  paint::FontScope font(hdc, s.font);
  std::string caption = windowText(hwnd);
  SIZE extent = paint::prefixedExtent(hdc, caption);
  int shift = s.pushed ? 1 : 0;
  int x = (r.left + r.right - extent.cx) / 2 + shift;
  int y = (r.top + r.bottom - extent.cy) / 2 + shift;
  COLORREF color = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  paint::drawPrefixed(hdc, x, y, caption, color);
  if (hasFocus(hwnd) && !caption.empty()) drawFocusAround(hdc, x, y, extent);
}

// Pixels of a 12 x 12 circle, row by row: ring 'o', inside '.'.
constexpr const char* kRadioShape[12] = {"    oooo    ", "  oo....oo  ", " o........o ", " o........o ",
                                         "o..........o", "o..........o", "o..........o", "o..........o",
                                         " o........o ", " o........o ", "  oo....oo  ", "    oooo    "};

void paintRadioMark(HDC hdc, int x, int y, bool checked, bool pushed) {
  COLORREF ring = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF inside = pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 12; ++col) {
      char c = kRadioShape[row][col];
      if (c == 'o') SetPixel(hdc, x + col, y + row, ring);
      else if (c == '.') SetPixel(hdc, x + col, y + row, inside);
    }
  // Two overlapping bars, 4 x 6 and 6 x 4, make a 6 x 6 dot without its corners, centred in the 12
  // x 12 circle.
  if (checked) {
    RECT dot{static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 3), static_cast<std::int16_t>(x + 8),
             static_cast<std::int16_t>(y + 9)};
    paint::fillColor(hdc, dot, ring);
    dot = RECT{static_cast<std::int16_t>(x + 3), static_cast<std::int16_t>(y + 4), static_cast<std::int16_t>(x + 9),
               static_cast<std::int16_t>(y + 8)};
    paint::fillColor(hdc, dot, ring);
  }
}

void paintCheckMark(HDC hdc, int x, int y, UINT check, bool pushed) {
  RECT box{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + 13),
           static_cast<std::int16_t>(y + 13)};
  paint::fillSysColor(hdc, box, pushed ? COLOR_BTNFACE : (check == 2 ? COLOR_BTNFACE : COLOR_WINDOW));
  paint::frameColor(hdc, box, GetSysColor(COLOR_WINDOWFRAME));
  if (check == 0) return;
  COLORREF mark = GetSysColor(check == 2 ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  // The frame occupies offsets 0 and 12 of the 13-pixel box, so the diagonals run from 1 to 11 and
  // cross at 6.
  for (int i = 1; i < 12; ++i) {
    SetPixel(hdc, x + i, y + i, mark);
    SetPixel(hdc, x + 12 - i, y + i, mark);
  }
}

void paintCheckOrRadio(HWND hwnd, HDC hdc, const ButtonState& s) {
  RECT r = clientRect(hwnd);
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_BTN);
  FillRect(hdc, &r, back);
  paint::FontScope font(hdc, s.font);
  std::string caption = windowText(hwnd);
  SIZE extent = paint::prefixedExtent(hdc, caption);
  // Both marks use a 13-pixel slot, though the circle is only 12 wide. In a client area 21 high
  // the mark starts at (21 - 13) / 2 = 4.
  int markY = (r.top + r.bottom - 13) / 2;
  bool leftText = (windowStyle(hwnd) & BS_LEFTTEXT) != 0;
  int markX = leftText ? r.right - 13 : r.left;
  int textX = leftText ? r.left : r.left + 13 + 6;
  int textY = (r.top + r.bottom - extent.cy) / 2;
  if (isRadio(kind(hwnd))) paintRadioMark(hdc, markX, markY, s.check != 0, s.pushed);
  else paintCheckMark(hdc, markX, markY, s.check, s.pushed);
  // The enabled colour is read from the DC after controlColorBrush has had it, so a text colour
  // set there is kept; the disabled grey overrides it.
  COLORREF color = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  paint::drawPrefixed(hdc, textX, textY, caption, color);
  if (hasFocus(hwnd) && !caption.empty()) drawFocusAround(hdc, textX, textY, extent);
}

// Only the frame and the strip behind the caption are painted. The interior is not filled, so
// whatever is already drawn inside the box stays.
void paintGroupBox(HWND hwnd, HDC hdc, const ButtonState& s) {
  RECT r = clientRect(hwnd);
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_BTN);
  paint::FontScope font(hdc, s.font);
  std::string caption = windowText(hwnd);
  SIZE extent = paint::prefixedExtent(hdc, caption);
  RECT frame = r;
  // The top edge runs through the middle of the caption: 8 pixels down for a height of 16. An
  // empty caption still measures one line high, so the frame does not jump up without a label.
  frame.top = static_cast<std::int16_t>(r.top + extent.cy / 2);
  paint::frameColor(hdc, frame, GetSysColor(COLOR_WINDOWFRAME));
  if (caption.empty()) return;
  // Clears the frame line behind the caption with one spare pixel on each side, since the text
  // starts at left + 8.
  RECT label{static_cast<std::int16_t>(r.left + 7), r.top, static_cast<std::int16_t>(r.left + 9 + extent.cx),
             static_cast<std::int16_t>(r.top + extent.cy)};
  FillRect(hdc, &label, back);
  COLORREF color = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  paint::drawPrefixed(hdc, r.left + 8, r.top, caption, color);
}

// ownerAction matters only to owner-drawn buttons; the other kinds repaint completely whatever the
// action. Kinds without a test here are drawn as check boxes.
void paintButton(HWND hwnd, HDC hdc, const ButtonState& s, UINT ownerAction) {
  DWORD k = kind(hwnd);
  if (k == BS_OWNERDRAW) return drawOwner(hwnd, hdc, ownerAction, s);
  if (k == BS_GROUPBOX) return paintGroupBox(hwnd, hdc, s);
  if (isPush(k)) return paintPush(hwnd, hdc, s);
  paintCheckOrRadio(hwnd, hdc, s);
}

// A state change drawn at once, as the user sees it while pressing.
void redraw(HWND hwnd, const ButtonState& s, UINT ownerAction) {
  // A hidden button keeps its new state in ButtonState and shows it when it is next painted.
  if (!IsWindowVisible(hwnd)) return;
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  paintButton(hwnd, hdc, s, ownerAction);
  ReleaseDC(hwnd, hdc);
}

void setPushed(HWND hwnd, ButtonState& s, bool pushed) {
  // Mouse moves call this repeatedly during a press, so an unchanged state must return early to
  // avoid a repaint for each move.
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  if (kind(hwnd) != BS_GROUPBOX) redraw(hwnd, s, ODA_SELECT);
}

// Sends the parent no notification, so setting a check by message cannot be mistaken for a click.
void setCheck(HWND hwnd, ButtonState& s, UINT check) {
  if (s.check == check) return;
  s.check = check;
  redraw(hwnd, s, ODA_DRAWENTIRE);
}

// Auto option buttons: the others of the group (between WS_GROUP marks) lose their check.
void uncheckGroupSiblings(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  HWND first = hwnd;
  // Walks back to the WS_GROUP window that opens the group, or to the first sibling if none has
  // the mark. With A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, it stops at A; the next loop
  // then clears A and B and ends at D.
  while (!(windowStyle(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (windowStyle(w) & WS_GROUP)) break;
    if (w != hwnd && (windowStyle(w) & 0x0F) == BS_AUTORADIOBUTTON) SendMessage(w, BM_SETCHECK, 0, 0);
  }
}

// A check box in state 2 goes to 0 as one in state 1 does, and the three-state kind cycles 0, 1,
// 2, 0. The kinds that are not automatic keep their check and leave the change to the parent.
void click(HWND hwnd, ButtonState& s) {
  switch (kind(hwnd)) {
    case BS_AUTOCHECKBOX: setCheck(hwnd, s, s.check ? 0 : 1); break;
    case BS_AUTO3STATE: setCheck(hwnd, s, (s.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      setCheck(hwnd, s, 1);
      uncheckGroupSiblings(hwnd);
      break;
    default: break;
  }
  // Comes last so that a parent reading the check in its handler sees the new value; s is not used
  // after this call.
  notifyParent(hwnd, BN_CLICKED);
}

bool inside(HWND hwnd, LPARAM lp) {
  RECT r = clientRect(hwnd);
  return PtInRect(&r, pointFromLParam(lp)) != 0;
}

}  // namespace

LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // The state must exist before any other message is handled, as those without a state go
    // straight to DefWindowProc.
    States::system().create(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ButtonState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_GETDLGCODE: {
      DWORD k = kind(hwnd);
      if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (isPush(k) || k == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (isRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (k == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    // The second press of a quick pair arrives as a double-click message; treating it as a plain
    // press keeps fast clicking from losing every other click.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
      if (kind(hwnd) == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Capture keeps moves and the release coming here when the pointer leaves the window, so
      // dragging out lifts the button and dragging back presses it again.
      SetCapture(hwnd);
      s->tracking = true;
      setPushed(hwnd, *s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) setPushed(hwnd, *s, inside(hwnd, lp));
      return 0;
    case WM_LBUTTONUP:
      if (!s->tracking) return 0;
      // The press is ended and the button drawn up before click runs, so the parent's handler
      // never sees it still pushed. A release outside the window gives no click.
      s->tracking = false;
      ReleaseCapture();
      setPushed(hwnd, *s, false);
      if (inside(hwnd, lp)) click(hwnd, *s);
      return 0;
    case WM_CANCELMODE:
      if (s->tracking) {
        s->tracking = false;
        ReleaseCapture();
      }
      s->spaceDown = false;
      setPushed(hwnd, *s, false);
      return 0;
    case WM_KEYDOWN:
      // Key repeat sends this again while space is held, which setPushed ignores. During a mouse
      // press the key is not taken, so the two cannot both end in a click.
      if (wp == VK_SPACE && !s->tracking && kind(hwnd) != BS_GROUPBOX) {
        s->spaceDown = true;
        setPushed(hwnd, *s, true);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_KEYUP:
      if (wp == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        setPushed(hwnd, *s, false);
        click(hwnd, *s);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SETFOCUS: redraw(hwnd, *s, ODA_FOCUS); return 0;
    case WM_KILLFOCUS:
      if (s->tracking) {
        s->tracking = false;
        ReleaseCapture();
      }
      s->spaceDown = false;
      // Set directly rather than through setPushed, so that the single redraw below shows both the
      // lost focus and the raised button.
      s->pushed = false;
      redraw(hwnd, *s, kind(hwnd) == BS_OWNERDRAW ? ODA_FOCUS : ODA_DRAWENTIRE);
      return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
      // Values above 2 become 2, and kinds without a mark ignore the message. The rest of an
      // option group is left alone; only click clears it.
      if (isCheck(kind(hwnd)) || isRadio(kind(hwnd))) setCheck(hwnd, *s, std::min<UINT>(wp, 2));
      return 0;
    case BM_GETSTATE:
      // The check uses the two lowest bits, so the flags do not collide: checked, pushed and
      // focused gives 1 | 4 | 8 = 13.
      return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) | (hasFocus(hwnd) ? BST_FOCUS : 0));
    case BM_SETSTATE: setPushed(hwnd, *s, wp != 0); return 0;
    case BM_SETSTYLE: {
      // Replaces the whole low byte, so BS_LEFTTEXT is lost unless wp includes it; the window
      // style bits above it stay. The new look appears only if lp asks for a repaint.
      DWORD style = (windowStyle(hwnd) & ~0xFFul) | (wp & 0xFF);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    default:
      return commonControlMessage(hwnd, msg, wp, lp, *s, [&](HDC hdc) { paintButton(hwnd, hdc, *s, ODA_DRAWENTIRE); });
  }
}

}  // namespace user
