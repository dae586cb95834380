/*
 * Works out where windows and the parts of their frames lie, and which of their area shows on the
 * screen. frameLayoutFor derives the parts from style and size, and frameLayout applies it to a
 * real window. The origin functions call each other up the parent chain to turn parent-relative
 * positions into screen ones. visibleRegion then cuts a window's rectangle by its ancestors and by
 * the windows in front, working from current rectangles and styles on each call.
 */
#include "platform/user/windows/window_geometry.h"

#include <algorithm>

#include "platform/user/painting/system_colors.h"

namespace user {

// Coordinates are held in 16 bits, so values are clamped instead of wrapping: 40000 becomes 32767,
// not a negative number.
RECT makeRect(int left, int top, int right, int bottom) {
  auto c = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
  return RECT{c(left), c(top), c(right), c(bottom)};
}

RECT offsetRect(RECT r, int dx, int dy) { return makeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy); }

// The right and bottom edges lie outside, so a rectangle from 0 to 10 contains 9 but not 10, and
// neighbours sharing an edge never both claim a point.
bool rectContains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
int rectWidth(const RECT& r) { return r.right - r.left; }
int rectHeight(const RECT& r) { return r.bottom - r.top; }

int menuBarHeightOf(const Window& w, int width) {
  const MenuHooks& hooks = menuHooks();
  if ((w.style & WS_CHILD) || !w.menu || !hooks.menuBarHeight) return 0;
  return hooks.menuBarHeight(w.handle, w.menu, width);
}

FrameLayout frameLayoutFor(DWORD style, DWORD exStyle, bool child, bool minimized, int width, int height,
                           int menuBarHeight) {
  FrameLayout f;
  if (minimized) {
    f.client = makeRect(0, 0, width, height);
    return f;
  }
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a window with
  // just a plain border would get a caption.
  bool caption = (style & WS_CAPTION) == WS_CAPTION;
  if (style & WS_THICKFRAME) {
    f.border = GetSystemMetrics(SM_CXFRAME);
    f.thick = true;
  } else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME) {
    f.border = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    f.border = GetSystemMetrics(SM_CXBORDER);
  }
  int b = f.border;
  int top = b;
  if (caption) {
    int barHeight = GetSystemMetrics(SM_CYCAPTION) - 2;  // the bar; a line below it
    f.caption = makeRect(b, b, width - b, b + barHeight);
    int box = GetSystemMetrics(SM_CXSIZE);
    int titleLeft = b;
    int titleRight = width - b;
    if (style & WS_SYSMENU) {
      f.sysMenuBox = makeRect(b, b, b + box, b + barHeight);
      titleLeft = b + box + 1;
    }
    if (!child && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
      // Boxes are placed from the right with a pixel between them. With width 100, border 4 and
      // box 18, the maximise box spans 78 to 96, the minimise box 59 to 77, and the title ends at
      // 58. Without a maximise box the minimise box takes the right end.
      int right = width - b;
      if (style & WS_MAXIMIZEBOX) {
        f.maxBox = makeRect(right - box, b, right, b + barHeight);
        right -= box + 1;
      }
      if (style & WS_MINIMIZEBOX) {
        f.minBox = makeRect(right - box, b, right, b + barHeight);
        right -= box + 1;
      }
      titleRight = right;
    }
    f.title = makeRect(titleLeft, b, titleRight, b + barHeight);
    // With a border of 4 and SM_CYCAPTION at 20, the bar spans 4 to 22, row 22 is the line and the
    // next part starts at 23.
    top = b + barHeight + 1;
  }
  if (menuBarHeight > 0) {
    f.menuBar = makeRect(b, top, width - b, top + menuBarHeight);
    top += menuBarHeight;
  }
  int right = width - b;
  int bottom = height - b;
  // Scroll bars overlap the frame's inner line by a pixel, as the classic look has them.
  int overlap = b > 0 ? 1 : 0;
  if (style & WS_VSCROLL) {
    int sw = GetSystemMetrics(SM_CXVSCROLL);
    f.vScroll = makeRect(right - sw + overlap, top - overlap, right + overlap, bottom + overlap);
    // The client area must end where the bar begins. With width 100, border 1 and a bar of 17, the
    // bar spans 83 to 100 and right becomes 83.
    right -= sw - overlap;
  }
  if (style & WS_HSCROLL) {
    int sh = GetSystemMetrics(SM_CYHSCROLL);
    f.hScroll = makeRect(b - overlap, bottom - sh + overlap, right + overlap, bottom + overlap);
    bottom -= sh - overlap;
    // The vertical bar was laid out at full height, so it is shortened once the horizontal one has
    // taken its space. The corner between them belongs to neither.
    if (style & WS_VSCROLL) f.vScroll.bottom = static_cast<std::int16_t>(bottom + overlap);
  }
  // In a window smaller than its frame the client area shrinks to zero size instead of turning
  // inside out.
  f.client = makeRect(b, top, std::max(b, right), std::max(top, bottom));
  return f;
}

FrameLayout frameLayout(const Window& w) {
  int width = rectWidth(w.rect);
  int height = rectHeight(w.rect);
  bool minimized = (w.style & WS_MINIMIZE) && !(w.style & WS_CHILD);
  int border = 0;
  // The menu bar's height depends on the width inside the border, so a first pass without a menu
  // finds the border, which the menu does not affect.
  if (!minimized) border = frameLayoutFor(w.style, w.exStyle, w.style & WS_CHILD, false, width, height, 0).border;
  return frameLayoutFor(w.style, w.exStyle, w.style & WS_CHILD, minimized, width, height,
                        minimized ? 0 : menuBarHeightOf(w, width - 2 * border));
}

// A window's rectangle is relative to its parent's client area, so the recursion adds client
// origins until it reaches the desktop. A child at 10 in a parent at 100 with a border of 4 starts
// at 114.
POINT windowOrigin(const Window& w) {
  int x = w.rect.left;
  int y = w.rect.top;
  if (w.handle != State::get().desktop) {
    if (Window* parent = findWindow(w.parent)) {
      POINT o = clientOrigin(*parent);
      x += o.x;
      y += o.y;
    }
  }
  return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

POINT clientOrigin(const Window& w) {
  POINT o = windowOrigin(w);
  FrameLayout f = frameLayout(w);
  return POINT{static_cast<std::int16_t>(o.x + f.client.left), static_cast<std::int16_t>(o.y + f.client.top)};
}

RECT windowRectOnScreen(const Window& w) {
  POINT o = windowOrigin(w);
  return makeRect(o.x, o.y, o.x + rectWidth(w.rect), o.y + rectHeight(w.rect));
}

RECT clientRectOnScreen(const Window& w) {
  POINT o = windowOrigin(w);
  return offsetRect(frameLayout(w).client, o.x, o.y);
}

bool isShown(const Window& w) {
  const Window* p = &w;
  while (p) {
    if (!(p->style & WS_VISIBLE)) return false;
    // Children of a minimised window are not on the screen.
    if (p != &w && (p->style & WS_MINIMIZE) && !(p->style & WS_CHILD)) return false;
    // Only a chain that reaches the desktop counts as shown; one that breaks off earlier gives
    // false.
    if (p->handle == State::get().desktop) return true;
    p = findWindow(p->parent);
  }
  return false;
}

namespace {

// Siblings in front of `w` that hide part of it.
void subtractSiblingsAbove(const Window& w, gdi::Region& region) {
  Window* parent = findWindow(w.parent);
  if (!parent) return;
  bool clips = isTopLevel(w) || (w.style & WS_CLIPSIBLINGS);
  if (!clips) return;
  for (HWND h : parent->children) {
    // Children are listed front to back, so those after this window lie behind it and hide
    // nothing.
    if (h == w.handle) break;
    Window* s = findWindow(h);
    if (s && (s->style & WS_VISIBLE)) region.subtract(windowRectOnScreen(*s));
  }
}

}  // namespace

gdi::Region visibleRegion(const Window& w, bool clientOnly, bool clipChildren) {
  if (!isShown(w)) return {};
  gdi::Region region(clientOnly ? clientRectOnScreen(w) : windowRectOnScreen(w));
  State& s = State::get();
  const Window* level = &w;
  while (level->handle != s.desktop) {
    // This is repeated for each ancestor, because a window in front of the parent hides the
    // parent's children as well.
    subtractSiblingsAbove(*level, region);
    Window* parent = findWindow(level->parent);
    if (!parent) break;
    region.intersect(clientRectOnScreen(*parent));
    level = parent;
  }
  if (clipChildren) {
    for (HWND h : w.children) {
      Window* c = findWindow(h);
      // The children of a minimised window are off the screen and leave its icon whole.
      if (c && isShown(*c)) region.subtract(windowRectOnScreen(*c));
    }
  }
  return region;
}

}  // namespace user
