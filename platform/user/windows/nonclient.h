// The classic frame: hit testing, drawing, and the mouse loops on it. Internal.
#pragma once

#include "platform/user/user_state.h"

namespace user {

LRESULT hitTest(HWND hwnd, POINT screen);
// Draws the frame (border, caption, boxes, menu bar, scroll bars) with the caption
// active or not.
void paintFrame(HWND hwnd, bool active);
// Only the caption bar, as a new window text needs: not the border, menu bar or scroll bars.
void paintCaptionNow(HWND hwnd);
// A minimised window's icon: the class icon or the default one, into a client DC.
void paintIcon(HWND hwnd, HDC hdc);
// The titles beneath the icons of minimised windows, drawn on the desktop's DC.
void paintIconTitles(HDC desktopDC);

// Redraws the minimise or maximise box, pressed in or not.
void paintPressedBox(HWND hwnd, LRESULT box, bool pressed);

// Modal mouse loops started by a press on the frame. `start` in screen coordinates.
// trackMove answers whether the window moved.
bool trackMove(HWND hwnd, POINT start, bool byMouse);
void trackSize(HWND hwnd, POINT start, LRESULT edge);
// A press on the minimise or maximise box: true when released over the box.
bool trackBox(HWND hwnd, LRESULT box);

}  // namespace user
