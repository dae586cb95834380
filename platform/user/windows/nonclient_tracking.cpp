/*
 * Runs the modal loops that follow a press on a window's frame: moving it, sizing it and tracking
 * a press on a caption box. They share mouseLoop, which captures the mouse and hands mouse and key
 * messages to the caller's lambda until it returns something other than Step::Continue or the
 * window is gone. Moving and sizing add the pointer's whole travel to the rectangle held at the
 * start, so clamping never accumulates and Escape can put that rectangle back.
 */
#include <algorithm>

#include "platform/user/input/input.h"
#include "platform/user/windows/nonclient.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"

namespace user {

namespace {

enum class Step { Continue, Done, Cancel };

// Runs a modal loop on the queue until `handle` ends it; mouse and key messages go to
// `handle`, everything else is dispatched. The window holds the capture meanwhile.
void mouseLoop(HWND hwnd, const std::function<Step(const MSG&)>& handle) {
  SetCapture(hwnd);
  bool finished = false;
  // A handler or a dispatched message may destroy the window, so the loop must end on that as well
  // as on `finished`.
  pumpUntil([&] { return finished || !IsWindow(hwnd); },
            [&](const MSG& m) {
              bool mouse = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
              bool key = m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST;
              if (!mouse && !key) return false;
              if (handle(m) != Step::Continue) finished = true;
              return true;
            });
  // The capture may have passed to another window during the loop, and that window must keep it.
  if (GetCapture() == hwnd) ReleaseCapture();
}

RECT rectInParent(HWND hwnd) {
  Window* w = findWindow(hwnd);
  return w ? w->rect : RECT{};
}

void placeRect(HWND hwnd, const RECT& r) {
  SetWindowPos(hwnd, 0, r.left, r.top, rectWidth(r), rectHeight(r), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool trackMove(HWND hwnd, POINT start, bool byMouse) {
  RECT original = rectInParent(hwnd);
  if (!byMouse) {
    // From the keyboard: the pointer jumps to the caption and the window follows it.
    RECT r;
    GetWindowRect(hwnd, &r);
    start = POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                  static_cast<std::int16_t>(r.top + GetSystemMetrics(SM_CYCAPTION) / 2)};
    SetCursorPos(start.x, start.y);
  }
  POINT cursor = start;
  auto follow = [&](POINT p) {
    cursor = p;
    // Only the difference between two screen points is added, so a parent-relative rectangle needs
    // no conversion: from start (100, 50) to p (130, 45), a left and top of 20, 10 become 50, 5.
    placeRect(hwnd, offsetRect(original, p.x - start.x, p.y - start.y));
  };
  mouseLoop(hwnd, [&](const MSG& m) {
    switch (m.message) {
      case WM_MOUSEMOVE: follow(m.pt); return Step::Continue;
      // A mouse drag ends on release; a move begun from the keyboard has no button held, so it
      // ends on the next press.
      case WM_LBUTTONUP: return byMouse ? Step::Done : Step::Continue;
      case WM_LBUTTONDOWN: return byMouse ? Step::Continue : Step::Done;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        switch (m.wParam) {
          case VK_RETURN: return Step::Done;
          case VK_ESCAPE: placeRect(hwnd, original); return Step::Cancel;
          // Arrow keys shift only the pointer, 8 pixels at a time. The window moves when a
          // WM_MOUSEMOVE brings the new place to `follow`, which also updates `cursor`.
          case VK_LEFT: SetCursorPos(cursor.x - 8, cursor.y); return Step::Continue;
          case VK_RIGHT: SetCursorPos(cursor.x + 8, cursor.y); return Step::Continue;
          case VK_UP: SetCursorPos(cursor.x, cursor.y - 8); return Step::Continue;
          case VK_DOWN: SetCursorPos(cursor.x, cursor.y + 8); return Step::Continue;
          default: return Step::Continue;
        }
      default: return Step::Continue;
    }
  });
  // False after Escape, and also when the window ends up where it began.
  return IsWindow(hwnd) && rectInParent(hwnd) != original;
}

void trackSize(HWND hwnd, POINT start, LRESULT edge) {
  RECT original = rectInParent(hwnd);
  if (!edge) {
    // From the keyboard: the bottom right corner follows the pointer.
    edge = HTBOTTOMRIGHT;
    RECT r;
    GetWindowRect(hwnd, &r);
    start = POINT{static_cast<std::int16_t>(r.right - 1), static_cast<std::int16_t>(r.bottom - 1)};
    SetCursorPos(start.x, start.y);
  }
  bool left = edge == HTLEFT || edge == HTTOPLEFT || edge == HTBOTTOMLEFT;
  bool right = edge == HTRIGHT || edge == HTTOPRIGHT || edge == HTBOTTOMRIGHT;
  bool top = edge == HTTOP || edge == HTTOPLEFT || edge == HTTOPRIGHT;
  bool bottom = edge == HTBOTTOM || edge == HTBOTTOMLEFT || edge == HTBOTTOMRIGHT;
  int minW = GetSystemMetrics(SM_CXMINTRACK), minH = GetSystemMetrics(SM_CYMINTRACK);
  mouseLoop(hwnd, [&](const MSG& m) {
    if (m.message == WM_MOUSEMOVE) {
      int dx = m.pt.x - start.x, dy = m.pt.y - start.y;
      int l = original.left, t = original.top, r = original.right, b = original.bottom;
      // Each clamp holds the opposite edge still: with left 100, right 300 and a minimum width of
      // 120, a dx of 150 gives min(250, 180) = 180.
      if (left) l = std::min(l + dx, r - minW);
      if (right) r = std::max(r + dx, l + minW);
      if (top) t = std::min(t + dy, b - minH);
      if (bottom) b = std::max(b + dy, t + minH);
      placeRect(hwnd, makeRect(l, t, r, b));
      return Step::Continue;
    }
    if (m.message == WM_LBUTTONUP || (m.message == WM_KEYDOWN && m.wParam == VK_RETURN)) return Step::Done;
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      placeRect(hwnd, original);
      return Step::Cancel;
    }
    return Step::Continue;
  });
}

bool trackBox(HWND hwnd, LRESULT box) {
  bool over = true;
  paintPressedBox(hwnd, box, true);
  mouseLoop(hwnd, [&](const MSG& m) {
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      // Asks the window's own procedure, so one that answers WM_NCHITTEST itself decides what
      // counts as the box. x travels in the low word, y in the high word.
      bool now = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y))) ==
                 box;
      if (now != over) paintPressedBox(hwnd, box, now);
      over = now;
    }
    if (m.message == WM_LBUTTONUP) return Step::Done;
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      over = false;
      return Step::Cancel;
    }
    return Step::Continue;
  });
  if (IsWindow(hwnd) && over) paintPressedBox(hwnd, box, false);
  return over && IsWindow(hwnd);
}

}  // namespace user
