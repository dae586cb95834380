/*
 * Paints the desktop, keeps its wallpaper and answers the system parameter calls, one of which
 * sets that wallpaper. Setting it reads the bitmap into a process-wide state and invalidates the
 * whole desktop window; the repaint reaches paintDesktopBackground through WM_ERASEBKGND. The
 * background colour goes down first and the picture, centred or tiled, over it. Icon titles are
 * drawn in WM_PAINT.
 */
#include "platform/user/desktop.h"

#include <cstring>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/profile.h"
#include "platform/text/cp932.h"
#include "platform/user/desktop_window.h"
#include "platform/user/input.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/painting.h"
#include "platform/user/system_colors.h"
#include "platform/user/window_geometry.h"

namespace user {

namespace {

struct Wallpaper {
  std::string path;
  gdi::Surface pixels;
  bool tiled = false;
  bool loaded = false;
};

Wallpaper& wallpaper() {
  static Wallpaper w;
  return w;
}

constexpr const char* kNone = "(なし)";

// Leaves `out` holding a copy of the pixels, so the bitmap object can be deleted at once. An empty
// picture counts as a failure, which keeps width and height nonzero for the remainders in `wrap`.
bool loadWallpaper(const std::string& dosPath, gdi::Surface& out) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(dosPath);
  if (resolved.error != kernel::DosError::None || !resolved.exists || resolved.isDirectory) return false;
  gdi::Loaded<HBITMAP> bitmap = gdi::loadBitmapFile(resolved.hostPath);
  if (!bitmap) return false;
  if (auto* obj = gdi::Objects::system().find<gdi::BitmapObject>(bitmap.handle)) out = obj->pixels;
  DeleteObject(bitmap.handle);
  return out.width > 0 && out.height > 0;
}

// A null `param` takes the path from the Desktop section of the profile. An unreadable file drops
// the old picture, repaints and returns FALSE before anything is written or announced.
BOOL setWallpaper(const char* param, UINT flags) {
  Wallpaper& wp = wallpaper();
  std::string path;
  if (param) {
    path = param;
  } else {
    char buffer[260] = {};
    GetProfileString("Desktop", "Wallpaper", "", buffer, sizeof buffer);
    path = buffer;
  }
  path = text::trim(path);
  wp.tiled = GetProfileInt("Desktop", "TileWallpaper", 0) != 0;
  bool none = path.empty() || path == kNone;
  gdi::Surface pixels;
  bool ok = none || loadWallpaper(path, pixels);
  // A file that cannot be read leaves the desktop without wallpaper.
  wp.pixels = ok ? std::move(pixels) : gdi::Surface{};
  wp.loaded = ok && !none;
  wp.path = wp.loaded ? path : "";
  repaintScreen();
  if (!ok) return FALSE;
  if (flags & SPIF_UPDATEINIFILE) WriteProfileString("Desktop", "Wallpaper", none ? kNone : path.c_str());
  if (flags & SPIF_SENDWININICHANGE) {
    // A copy of the list, as a window may create or destroy top-level windows while handling the
    // message.
    std::vector<HWND> tops = desktopWindow().children;
    for (HWND h : tops) SendMessage(h, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
  }
  return TRUE;
}

// Remainder that stays in 0 to n - 1 for a negative `v` too: wrap(-1, 8) is (-1 + 8) % 8 = 7. `n`
// must be positive.
int wrap(int v, int n) { return ((v % n) + n) % n; }

}  // namespace

void resetDesktop() { wallpaper() = Wallpaper{}; }

std::string wallpaperPath() { return wallpaper().path; }
bool wallpaperTiled() { return wallpaper().tiled; }

void repaintScreen() {
  Window& d = desktopWindow();
  invalidateWindow(d, gdi::Region(0, 0, rectWidth(d.rect), rectHeight(d.rect)), true, true);
}

// `screenArea` is in screen coordinates and `dcOrigin` is the screen point of the DC's origin;
// subtracting it gives the area in DC coordinates.
void paintDesktopBackground(HDC hdc, const RECT& screenArea, POINT dcOrigin) {
  RECT area = offsetRect(screenArea, -dcOrigin.x, -dcOrigin.y);
  FillRect(hdc, &area, sysColorBrush(COLOR_BACKGROUND));
  const Wallpaper& wp = wallpaper();
  if (!wp.loaded) return;
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return;
  const gdi::Surface& img = wp.pixels;
  int screenW = rectWidth(desktopWindow().rect), screenH = rectHeight(desktopWindow().rect);
  // A centred picture wider than the screen starts left of it: 800 on 640 gives -80, so column 80
  // of the picture falls on screen column 0.
  int left = wp.tiled ? 0 : (screenW - img.width) / 2;
  int top = wp.tiled ? 0 : (screenH - img.height) / 2;
  RECT target = area;
  if (!wp.tiled) {
    // Outside the centred picture there are no pixels to read, so the target is cut down to it;
    // tiling needs no such cut, as `wrap` keeps the indexes inside.
    RECT placed = offsetRect(makeRect(left, top, left + img.width, top + img.height), -dcOrigin.x, -dcOrigin.y);
    IntersectRect(&target, &area, &placed);
    if (IsRectEmpty(&target)) return;
  }
  dc->paint(target, [&](gdi::Surface& surface, const RECT& r) {
    // Surface coordinates are screen coordinates for a display DC.
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        int ix = x - left, iy = y - top;
        if (wp.tiled) {
          ix = wrap(ix, img.width);
          iy = wrap(iy, img.height);
        }
        surface.at(x, y) = img.at(ix, iy);
      }
    }
  });
}

LRESULT desktopWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      Window& d = desktopWindow();
      paintDesktopBackground(static_cast<HDC>(wp), d.rect, POINT{});
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      paintIconTitles(hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: return 0;
    case WM_NCHITTEST: return HTCLIENT;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace user

BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT flags) {
  switch (action) {
    case SPI_SETDESKWALLPAPER: return user::setWallpaper(static_cast<const char*>(param), flags);
    case SPI_SETDOUBLECLICKTIME: SetDoubleClickTime(uiParam); return TRUE;
    case SPI_GETBEEP:
      if (param) *static_cast<BOOL*>(param) = TRUE;
      return TRUE;
    case SPI_SETBEEP: return TRUE;
    default: return FALSE;
  }
}
