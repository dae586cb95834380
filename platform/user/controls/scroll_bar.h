// The classic vertical scroll bar a window (a list box, the help topic) draws
// along its right edge: arrows at both ends, the thumb, and the page areas between.
#pragma once

#include <functional>
#include <optional>

#include "platform/base/win16.h"

namespace user {

enum class ScrollPart { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

struct VScrollBar {
  RECT area;         // the whole bar, in the coordinates it is drawn in
  int position = 0;  // first visible line
  int maxPosition = 0;

  int arrowHeight() const;
  RECT thumb() const;
  ScrollPart hitTest(POINT p) const;
  // The position the thumb's top at `y` stands for (dragging).
  int positionForThumbTop(int y) const;
  void paint(HDC hdc, ScrollPart pressed) const;
};

// The bar the window core keeps room for beside the client area of a window
// with WS_VSCROLL, overlapping its border by a pixel; window coordinates.
VScrollBar windowScrollBar(HWND hwnd, int position, int maxPosition);
// Paints `bar` into the window's frame while the window has WS_VSCROLL and shows.
void paintWindowScrollBar(HWND hwnd, const VScrollBar& bar, ScrollPart pressed);
// The point of a mouse message (lParam; screen coordinates for the
// non-client messages) in window coordinates.
POINT windowPoint(HWND hwnd, LPARAM lp, bool screen);

// A press on a window's scroll bar, followed while the button is held: the
// part pressed and, for the thumb, where in it the pointer took it.
class ScrollTracking {
 public:
  ScrollPart part() const { return part_; }
  bool active() const { return part_ != ScrollPart::None; }
  // WM_NCLBUTTONDOWN on the bar (lp: a screen point): the part pressed, with
  // the mouse captured; None, and nothing captured, between the parts.
  ScrollPart press(HWND hwnd, const VScrollBar& bar, LPARAM lp);
  // WM_MOUSEMOVE (lp: a client point): the position the held thumb is dragged to.
  std::optional<int> drag(HWND hwnd, const VScrollBar& bar, LPARAM lp) const;
  // The button is up or the mode cancelled; the caller releases the capture.
  void stop() { part_ = ScrollPart::None; }
  // WM_NCPAINT, WM_NCLBUTTONDOWN and WM_NCLBUTTONDBLCLK of a window drawing its own
  // bar (`bar`: the bar as it stands): the frame is painted and then the bar; a press
  // on a part of the bar is followed, `scrollBy` called with it, and the part shown
  // pressed. A press elsewhere on the frame goes to DefWindowProc.
  LRESULT nonClientMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const std::function<VScrollBar()>& bar,
                           const std::function<void(ScrollPart)>& scrollBy);

 private:
  ScrollPart part_ = ScrollPart::None;
  int grabOffset_ = 0;
};

// The first visible line after a click on `part`: a line for an arrow, `page`
// lines for a page area; unclamped.
int scrolledPosition(ScrollPart part, int position, int page);

}  // namespace user
