// The desktop window: its colour and wallpaper, and the system parameters.
#pragma once

#include <functional>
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

// SPI_SETDESKWALLPAPER: param = DOS path of a .bmp, "" or "(なし)" for none.
// An unreadable file returns FALSE and leaves the desktop without wallpaper.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT flags);

namespace user {

// Windows-directory profile (WIN.INI) access the desktop needs. The kernel's profile calls
// are plugged in here at start-up; tests may plug in their own.
struct ProfileAccess {
  std::function<int(const char* section, const char* key, int fallback)> getInt;
  std::function<bool(const char* section, const char* key, const char* value)> writeString;
};
void setProfileAccess(ProfileAccess access);

// The wallpaper now shown: its DOS path ("" when none) and whether it is tiled.
std::string wallpaperPath();
bool wallpaperTiled();

// Repaints the whole screen (desktop and every window).
void repaintScreen();

}  // namespace user
