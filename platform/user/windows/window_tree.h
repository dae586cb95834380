// Z-order and activation inside the window system. Internal.
#pragma once

#include "platform/user/user_state.h"

namespace user {

// Places `h` among its siblings: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a
// sibling to go behind; keeps topmost windows in front and owned windows above their owners.
void placeInZOrder(HWND h, HWND insertAfter);
void unlinkFromParent(Window& w);
// placeInZOrder, repainting what each sibling gains by the change.
void raiseInZOrder(HWND h, HWND insertAfter);

// Activation (focus.cpp).
void activate(HWND topLevel, WPARAM how);
// `leaving` is being hidden, minimised or destroyed: another window becomes active.
void activateAnotherThan(HWND leaving);
// Focus and capture leave a window that goes away or hides.
void dropInputFrom(HWND hwnd);

// Minimise or maximise without showing or activating.
void minimizeWindow(HWND h);
void maximizeWindow(HWND h);
// From either state back to the normal one; false when the window refused to open from its icon.
bool restoreWindow(HWND h);

// Minimised windows: where the icon of `w` goes, and the title rectangle beneath an icon.
POINT iconSlotFor(const Window& w);
RECT iconTitleRect(const RECT& icon);
// Room for two lines of title, the width of two icon cells.
constexpr int kIconTitleHeight = 32;
constexpr int kIconTitleWidth = 108;

}  // namespace user
