// The desktop window: its colour and wallpaper, and the system parameters.
#pragma once

#include <string>

#include "platform/base/win16.h"

constexpr UINT SPI_GETBEEP = 1;
constexpr UINT SPI_SETBEEP = 2;
constexpr UINT SPI_SETDESKWALLPAPER = 20;
constexpr UINT SPI_SETDESKPATTERN = 21;
constexpr UINT SPI_GETICONTITLEWRAP = 25;
constexpr UINT SPI_SETDOUBLECLICKTIME = 32;

constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDWININICHANGE = 0x0002;

// SPI_SETDESKWALLPAPER: param = DOS path of a .bmp, "" or "(なし)" for none, or null for the
// "Wallpaper" entry of WIN.INI (as the system does when it starts); "TileWallpaper" there says
// whether it is tiled. An unreadable file returns FALSE, leaves the desktop without wallpaper
// and writes nothing.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT flags);

namespace user {

// The wallpaper now shown: its DOS path ("" when none) and whether it is tiled.
std::string wallpaperPath();
bool wallpaperTiled();

// Repaints the whole screen (desktop and every window).
void repaintScreen();

}  // namespace user
