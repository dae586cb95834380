// The desktop window: its colour and wallpaper, and the system parameters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/win16.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/picture_rows.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/wallpaper_layout.h"
#include "platform/user/desktop/monitors.h"

constexpr UINT SPI_GETBEEP = 1;
constexpr UINT SPI_SETBEEP = 2;
constexpr UINT SPI_SETDESKWALLPAPER = 20;
constexpr UINT SPI_SETDESKPATTERN = 21;
constexpr UINT SPI_GETICONTITLEWRAP = 25;
constexpr UINT SPI_SETDOUBLECLICKTIME = 32;

constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDWININICHANGE = 0x0002;

// SPI_SETDESKWALLPAPER: param = DOS path of a picture file, "" or "(なし)" for none, or null for the
// "Wallpaper" entry of WIN.INI (as the system does when it starts); "TileWallpaper" there says
// whether it is tiled. An unreadable file returns FALSE, leaves the desktop without wallpaper
// and writes nothing. With SPIF_UPDATEINIFILE, WIN.INI is written first: a write it refuses
// (see kernel::lastProfileWriteError) returns FALSE and changes nothing.
// SPI_SETDESKWALLPAPER puts one wallpaper on every monitor.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT flags);

// One monitor's own wallpaper, `path` as SPI_SETDESKWALLPAPER takes it, placed
// as WIN.INI's [Desktop] says now. The primary's is the desktop's own (with `flags`
// as there); another's is kept for the host's desktop and not written to
// WIN.INI. False for an unknown monitor or a file that cannot be read.
BOOL SetMonitorWallpaper(HMONITOR monitor, const char* path, UINT flags);

namespace user {

// The wallpaper now shown: its DOS path ("" when none) and how it is placed.
std::string wallpaperPath();
gdi::WallpaperMode wallpaperMode();

// One monitor's own wallpaper, as the watcher is told of it.
struct MonitorPicture {
  HostMonitor monitor;
  gdi::PictureRows picture;  // none: the desktop colour alone
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
};

// What the wallpaper became: the rows of the part of the picture the desktop
// shows (centred: the part on the screen; tiled: the tile, or its part the
// screen holds), upright, readable while the watcher is told; or none when a
// wallpaper that was shown is removed.
struct WallpaperChange {
  gdi::PictureRows picture;  // none: removed
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
  std::uint32_t background = 0;  // the desktop colour, 0x00RRGGBB
  // Once monitors have wallpapers of their own: each monitor's, primary first;
  // empty while one picture is on all.
  std::vector<MonitorPicture> monitors;
};
using WallpaperWatcher = std::function<void(const WallpaperChange&)>;

// Told of the wallpaper the desktop took (its mode with it) and of the
// removal of one it showed; never while none has been shown. Empty: nobody.
void setWallpaperWatcher(WallpaperWatcher watcher);

// Shows the screen at once (the launcher's window backend); empty: nothing.
// A new wallpaper is painted and shown before the program goes on, so that
// the wallpaper is seen before what the program does after taking it.
void setScreenPresenter(std::function<void()> present);

// Tells the watcher of the last wallpaper taken since it was told, if any. The
// system calls it once the screen is shown, before it waits for input and
// before it ends, so that the screen's own change comes first.
void tellWallpaperWatcher();

// What the system does before it waits or ends: the held profile writes go to
// the disk first, then the watcher is told, so that a slow host desktop never
// keeps WIN.INI (nor the ending signals held with it) waiting.
void writeHeldFilesThenTellWatcher();

// The wallpaper's picture of `hostPath` stretched to width x height, made from
// the pixels the desktop holds, without reading the file again: only while it
// holds the whole picture of that file as the file is now; 0 otherwise.
HBITMAP stretchedWallpaper(const std::string& hostPath, int width, int height);

// The screen as it would look with the picture of `hostPath` as its wallpaper
// in `mode` on the desktop colour, reduced to width x height: the preview of a
// wallpaper. The desktop's own picture is not read again while it holds the
// whole of it as the file is now. 0 when the file cannot be read, `error` saying why.
HBITMAP wallpaperMiniature(const std::string& hostPath, gdi::WallpaperMode mode, int width, int height,
                           gdi::ImageError& error);

// Repaints the whole screen (desktop and every window).
void repaintScreen();

}  // namespace user
