// The window class of the pop-up menus ("#32768"), which the menu loop opens
// and closes; it draws whatever the running loop shows in it.
#pragma once

#include "platform/base/win16.h"

namespace user {

extern const char* const kPopupMenuClass;
void registerPopupMenuClass();
HWND createPopupMenuWindow(HWND owner, int x, int y, int width, int height);
// Provided by the menu loop.
void paintPopupMenuWindow(HWND window, HDC hdc);

}  // namespace user
