/*
 * Computes, paints and tracks a vertical scroll bar drawn in the non-client area of a window. A
 * VScrollBar is a short-lived value built from the window's current geometry and position;
 * painting, hit testing and dragging derive from the same arrow and thumb calculation, so they
 * agree. ScrollTracking remembers the pressed part between messages: a press records it and takes
 * the capture, and later moves turn a held thumb into a position. Points and rectangles are
 * relative to the window's top left corner, not its client area.
 */
#include "platform/user/controls/scroll_bar.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/input/input.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

RECT rect(int l, int t, int r, int b) {
  return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
              static_cast<std::int16_t>(b)};
}

void paintBox(HDC hdc, const RECT& r, bool pressed) {
  paint::fillSysColor(hdc, r, COLOR_BTNFACE);
  paint::frameColor(hdc, r, GetSysColor(COLOR_WINDOWFRAME));
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  if (pressed) paint::frameColor(hdc, inner, GetSysColor(COLOR_BTNSHADOW));
  else paint::bevel(hdc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
}

}  // namespace

// Arrows are square until the bar is too short for two of them: 16 wide and 20 high gives 10 each,
// leaving no track.
int VScrollBar::arrowHeight() const {
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  return std::min(width, height / 2);
}

// Places the thumb in proportion to the position. For a bar 16 wide from 0 to 100 the track runs
// from 16 to 84 and the thumb can travel 52; position 7 of 14 puts its top at 16 + 26 = 42. An
// empty rectangle means there is nothing to scroll or no room, and callers test for it.
RECT VScrollBar::thumb() const {
  int arrow = arrowHeight();
  int trackTop = area.top + arrow;
  int trackBottom = area.bottom - arrow;
  int size = std::min(area.right - area.left, trackBottom - trackTop);
  if (maxPosition <= 0 || size <= 0) return rect(0, 0, 0, 0);
  int travel = trackBottom - trackTop - size;
  int top = trackTop + (travel * std::clamp(position, 0, maxPosition)) / maxPosition;
  return rect(area.left, top, area.right, top + size);
}

ScrollPart VScrollBar::hitTest(POINT p) const {
  if (!PtInRect(&area, p)) return ScrollPart::None;
  int arrow = arrowHeight();
  // The arrows are tested before the thumb because they exist even when the thumb is empty; the
  // track then counts as None.
  if (p.y < area.top + arrow) return ScrollPart::UpArrow;
  if (p.y >= area.bottom - arrow) return ScrollPart::DownArrow;
  RECT t = thumb();
  if (IsRectEmpty(&t)) return ScrollPart::None;
  if (p.y < t.top) return ScrollPart::PageUp;
  if (p.y >= t.bottom) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

// The inverse of thumb(). Adding half the travel rounds to the nearest position, making up for the
// division there: with travel 52 and maximum 14, position 8 sits at offset 29, and 29 * 14 / 52
// alone would give 7, while the rounded form gives 8.
int VScrollBar::positionForThumbTop(int y) const {
  int arrow = arrowHeight();
  int trackTop = area.top + arrow;
  int size = thumb().bottom - thumb().top;
  int travel = area.bottom - arrow - trackTop - size;
  if (travel <= 0 || maxPosition <= 0) return 0;
  int offset = std::clamp(y - trackTop, 0, travel);
  return (offset * maxPosition + travel / 2) / travel;
}

void VScrollBar::paint(HDC hdc, ScrollPart pressed) const {
  int arrow = arrowHeight();
  RECT track = rect(area.left, area.top + arrow, area.right, area.bottom - arrow);
  paint::fillSysColor(hdc, track, COLOR_SCROLLBAR);
  paint::frameColor(hdc, area, GetSysColor(COLOR_WINDOWFRAME));
  RECT up = rect(area.left, area.top, area.right, area.top + arrow);
  RECT down = rect(area.left, area.bottom - arrow, area.right, area.bottom);
  bool active = maxPosition > 0;
  COLORREF arrowColor = GetSysColor(active ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  paintBox(hdc, up, pressed == ScrollPart::UpArrow);
  paint::arrow(hdc, up, paint::Direction::Up, arrowColor);
  paintBox(hdc, down, pressed == ScrollPart::DownArrow);
  paint::arrow(hdc, down, paint::Direction::Down, arrowColor);
  RECT t = thumb();
  // Painted after the track so that it lies on top.
  if (!IsRectEmpty(&t)) paintBox(hdc, t, false);
}

VScrollBar windowScrollBar(HWND hwnd, int position, int maxPosition) {
  RECT window;
  GetWindowRect(hwnd, &window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT client = clientRect(hwnd);
  // Shifts the client rectangle into window coordinates, which is what the window DC uses.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  // With a border the bar grows by one pixel at top and bottom, so that its frame overlaps the
  // border line.
  int overlap = (windowStyle(hwnd) & WS_BORDER) ? 1 : 0;
  VScrollBar bar;
  bar.area = rect(client.right, client.top - overlap, client.right + GetSystemMetrics(SM_CXVSCROLL),
                  client.bottom + overlap);
  bar.position = position;
  bar.maxPosition = maxPosition;
  return bar;
}

void paintWindowScrollBar(HWND hwnd, const VScrollBar& bar, ScrollPart pressed) {
  if (!(windowStyle(hwnd) & WS_VSCROLL) || !IsWindowVisible(hwnd)) return;
  // A client DC would clip the bar away, since it starts at the client area's right edge.
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  bar.paint(hdc, pressed);
  ReleaseDC(hwnd, hdc);
}

POINT windowPoint(HWND hwnd, LPARAM lp, bool screen) {
  POINT p = pointFromLParam(lp);
  // Non-client mouse messages carry screen coordinates and client ones client coordinates; both
  // end up relative to the window, like bar.area.
  if (!screen) ClientToScreen(hwnd, &p);
  RECT window;
  GetWindowRect(hwnd, &window);
  return POINT{static_cast<std::int16_t>(p.x - window.left), static_cast<std::int16_t>(p.y - window.top)};
}

ScrollPart ScrollTracking::press(HWND hwnd, const VScrollBar& bar, LPARAM lp) {
  POINT p = windowPoint(hwnd, lp, true);
  part_ = bar.hitTest(p);
  if (part_ == ScrollPart::None) return part_;
  // The distance from the thumb's top to the pointer, kept so the thumb does not jump when
  // dragged: grabbed at 45 with its top at 42, it stores 3, and a move to 50 asks for top 47.
  grabOffset_ = p.y - bar.thumb().top;
  // From here on moves arrive as WM_MOUSEMOVE in client coordinates, which is why drag() passes
  // false for screen.
  SetCapture(hwnd);
  return part_;
}

std::optional<int> ScrollTracking::drag(HWND hwnd, const VScrollBar& bar, LPARAM lp) const {
  if (part_ != ScrollPart::Thumb) return std::nullopt;
  return bar.positionForThumbTop(windowPoint(hwnd, lp, false).y - grabOffset_);
}

LRESULT ScrollTracking::nonClientMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                         const std::function<VScrollBar()>& bar,
                                         const std::function<void(ScrollPart)>& scrollBy) {
  if (msg == WM_NCPAINT) {
    // The default frame painting has to come first, or it could draw over the bar.
    LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
    paintWindowScrollBar(hwnd, bar(), part_);
    return r;
  }
  if (wp != HTVSCROLL) return DefWindowProc(hwnd, msg, wp, lp);
  if (press(hwnd, bar(), lp) == ScrollPart::None) return 0;
  scrollBy(part_);
  // bar() is called again because scrollBy may have moved the position; the bar built for the
  // press would show the old thumb.
  paintWindowScrollBar(hwnd, bar(), part_);
  return 0;
}

// The result is not limited and may be -1 or beyond the end, so the caller has to clamp it.
// Pressing the thumb leaves the position as it is, since only dragging moves it.
int scrolledPosition(ScrollPart part, int position, int page) {
  switch (part) {
    case ScrollPart::UpArrow: return position - 1;
    case ScrollPart::DownArrow: return position + 1;
    case ScrollPart::PageUp: return position - page;
    case ScrollPart::PageDown: return position + page;
    default: return position;
  }
}

}  // namespace user
