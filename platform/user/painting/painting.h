// Update regions and exposure between windows. Internal.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/user_state.h"

namespace user {

// Adds `region` (window coordinates of w) to w's update region, and to its descendants'
// when `children`.
void invalidateWindow(Window& w, const gdi::Region& region, bool erase, bool children);
// The whole window and its descendants, frames included.
void invalidateAll(HWND hwnd);
// Makes every window (the desktop included) repaint what of `screen` it shows.
void exposeScreen(const gdi::Region& screen);
// The same limited to `root` and its descendants.
void exposeScreenWithin(HWND root, const gdi::Region& screen);
// The screen area a window covers now, children included.
gdi::Region coveredArea(const Window& w);
// The frame changed (style, menu bar, active state): lays out and repaints it.
void frameChanged(HWND hwnd);
// Sends WM_NCPAINT when the window is shown and has a frame.
void paintFrameNow(HWND hwnd);

// The next window with something to paint, in tree order (parents first); paints pending
// frames on the way. 0 when none.
HWND nextWindowToPaint();

}  // namespace user
