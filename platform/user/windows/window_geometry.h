// Where windows are: rectangles on the screen, the frame's parts, visible regions. Internal.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/region.h"
#include "platform/user/user_state.h"

namespace user {

RECT makeRect(int left, int top, int right, int bottom);
RECT offsetRect(RECT r, int dx, int dy);
bool rectContains(const RECT& r, POINT p);
int rectWidth(const RECT& r);
int rectHeight(const RECT& r);

// The parts of a window's frame, in window coordinates (0, 0 = the window's top left).
struct FrameLayout {
  int border = 0;      // frame thickness on each side
  bool thick = false;  // a sizing frame
  RECT caption;        // the whole caption bar (empty without WS_CAPTION)
  RECT sysMenuBox;     // empty when absent
  RECT minBox;
  RECT maxBox;
  RECT title;    // where the title is centred
  RECT menuBar;  // empty without a menu bar
  RECT vScroll;
  RECT hScroll;
  RECT client;
};
FrameLayout frameLayout(const Window& w);
// Frame layout of a window of the given style and size, as AdjustWindowRect needs.
FrameLayout frameLayoutFor(DWORD style, DWORD exStyle, bool child, bool minimized, int width, int height,
                           int menuBarHeight);
int menuBarHeightOf(const Window& w, int width);

// Screen position of the window's top left and of its client area's top left.
POINT windowOrigin(const Window& w);
POINT clientOrigin(const Window& w);
RECT windowRectOnScreen(const Window& w);
RECT clientRectOnScreen(const Window& w);

// WS_VISIBLE on the window and every ancestor.
bool isShown(const Window& w);

// What of the window is on the screen, in screen coordinates: its rectangle (client or whole)
// cut by its ancestors' client areas, minus the windows in front of it, minus its children
// when `clipChildren`. Empty when the window is not shown.
gdi::Region visibleRegion(const Window& w, bool clientOnly, bool clipChildren);

}  // namespace user
