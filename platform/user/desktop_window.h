// The desktop window's painting. Internal.
#pragma once

#include "platform/user/user_state.h"

namespace user {

LRESULT desktopWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Fills `screenArea` with the desktop colour and the wallpaper, on a DC whose logical
// (0, 0) is at `dcOrigin` on the screen.
void paintDesktopBackground(HDC hdc, const RECT& screenArea, POINT dcOrigin);
// Forgets the wallpaper.
void resetDesktop();

}  // namespace user
