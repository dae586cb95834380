// The desktop window's painting. Internal.
#pragma once

#include "platform/gdi/wallpaper_layout.h"
#include "platform/user/user_state.h"

namespace user {

LRESULT desktopWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Fills `screenArea` with the desktop colour and the wallpaper, on a DC whose logical
// (0, 0) is at `dcOrigin` on the screen.
void paintDesktopBackground(HDC hdc, const RECT& screenArea, POINT dcOrigin);
// SPI_SETDESKWALLPAPER without touching the other monitors' wallpapers.
BOOL setDesktopWallpaper(const char* param, UINT flags);
// The mode WIN.INI's [Desktop] names now.
gdi::WallpaperMode profileMode();
// The watcher is to be told again (a monitor's wallpaper, the monitors changed).
void markWallpaperDue();
// Forgets the wallpaper.
void resetDesktop();

}  // namespace user
