#include "platform/user/desktop/desktop.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi/bgr_pixels.h"
#include "platform/gdi/file_version.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/pictures/picture_decoder.h"
#include "platform/gdi/pixel_grid.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/placed_picture.h"
#include "platform/gdi/resample.h"
#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/profile.h"
#include "platform/text/cp932.h"
#include "platform/user/desktop/desktop_window.h"
#include "platform/user/input/input.h"
#include "platform/user/desktop/monitor_wallpapers.h"
#include "platform/user/windows/nonclient.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"

namespace user {

namespace {

// A block of picture pixels: where it lies in the picture and its size.
struct Span {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(const Span& o) const {
    return o.left >= left && o.top >= top && o.left + o.width <= left + width && o.top + o.height <= top + height;
  }
};

// The desktop keeps only the part of the picture a screen of its size shows;
// in a scaling mode, the whole picture, reduced as far as the scaled one allows.
struct Wallpaper {
  std::string path;
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
  bool loaded = false;
  int width = 0, height = 0;  // of the whole upright picture
  Span kept;                  // the part of it in `pixels`
  // Three bytes a pixel, blue, green, red, row after row: a quarter less
  // memory than the screen's 32-bit pixels.
  std::vector<std::uint8_t> pixels;
  int cutForWidth = 0, cutForHeight = 0;  // the desktop size `kept` was chosen for
  std::string hostPath;
  std::optional<gdi::FileVersion> version;  // of the file as it was read
  BYTE bitsPixel = 0;                       // the file's own depth
  // A scaling mode's picture as the screen shows it, and where: made from the
  // kept picture (all of it) for the desktop size `kept` was chosen for.
  gdi::Surface scaled;
  RECT scaledAt{};
};

Wallpaper& wallpaper() {
  static Wallpaper w;
  return w;
}

constexpr const char* kNone = "(なし)";

int desktopWidth() { return std::max(1, rectWidth(desktopWindow().rect)); }
int desktopHeight() { return std::max(1, rectHeight(desktopWindow().rect)); }

struct Watcher {
  WallpaperWatcher tell;
  bool hasPicture = false;  // the last change it was told of was a picture
  bool due = false;         // the desktop took a wallpaper it has not been told of
};

Watcher& watcher() {
  static Watcher w;
  return w;
}

std::function<void()>& screenPresenter() {
  static std::function<void()> present;
  return present;
}

// The screen with its new wallpaper, and every window as it is now.
void showScreenNow() {
  if (!screenPresenter()) return;
  UpdateWindow(GetDesktopWindow());
  screenPresenter()();
}

// What a miniature was made of: the same again makes the same pixels.
struct MiniatureKey {
  std::string hostPath;
  gdi::FileVersion version;
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
  int width = 0, height = 0, screenW = 0, screenH = 0;
  std::uint32_t background = 0;
  // Made from the desktop's pixels, kept (reduced, in a scaling mode) for its mode.
  bool fromDesktop = false;
  gdi::WallpaperMode desktopMode = gdi::WallpaperMode::Centre;
  bool operator==(const MiniatureKey&) const = default;
};

// The last miniature made: the preview asks for the same one at every key
// released in the list, and the screen need not be composed again for it.
struct LastMiniature {
  std::optional<MiniatureKey> key;
  gdi::Surface pixels;
  BYTE bitsPixel = 0;
};

LastMiniature& lastMiniature() {
  static LastMiniature last;
  return last;
}

// The mode WIN.INI's [Desktop] names: "WallpaperStyle" for a scaling mode,
// else "TileWallpaper" as always (an unknown style included).
}  // namespace

gdi::WallpaperMode profileMode() {
  const bool tiled = GetProfileInt("Desktop", "TileWallpaper", 0) != 0;
  if (!tiled) {
    switch (GetProfileInt("Desktop", "WallpaperStyle", 0)) {
      case 10: return gdi::WallpaperMode::Fill;
      case 6: return gdi::WallpaperMode::Fit;
      case 2: return gdi::WallpaperMode::Stretch;
      case 22: return gdi::WallpaperMode::Span;
      default: break;
    }
  }
  return tiled ? gdi::WallpaperMode::Tile : gdi::WallpaperMode::Centre;
}

namespace {

// Where the picture's top-left corner lies on the desktop (tiled: the first tile's).
POINT placement(bool tiled, int width, int height, int desktopW, int desktopH) {
  if (tiled) return POINT{};
  return POINT{static_cast<std::int16_t>((desktopW - width) / 2), static_cast<std::int16_t>((desktopH - height) / 2)};
}

// The part of a picture the desktop shows: tiled, the tile or its top-left
// desktop-sized part; centred, the part that lies on the desktop; scaled, all
// of it (the scaled picture is made from it).
Span shownPart(gdi::WallpaperMode mode, int width, int height, int desktopW, int desktopH) {
  if (gdi::scales(mode)) return Span{0, 0, width, height};
  if (mode == gdi::WallpaperMode::Tile) return Span{0, 0, std::min(width, desktopW), std::min(height, desktopH)};
  POINT at = placement(false, width, height, desktopW, desktopH);
  int left = std::max(0, -at.x), top = std::max(0, -at.y);
  return Span{left, top, std::min(width, desktopW - at.x) - left, std::min(height, desktopH - at.y) - top};
}

// Copies the picture pixels from column `pictureX` on, as far as `dst` ends
// and the kept part reaches; the rest is left as it is.
void copyKept(const Wallpaper& wp, int pictureX, int keptY, std::uint32_t* dst, int count) {
  const int from = std::max(pictureX, wp.kept.left), to = std::min(pictureX + count, wp.kept.left + wp.kept.width);
  if (from >= to) return;
  const std::uint8_t* src = &wp.pixels[(static_cast<std::size_t>(keptY) * wp.kept.width + (from - wp.kept.left)) * 3];
  gdi::widenBgr(src, dst + (from - pictureX), to - from);
}

// The kept pixels as 32-bit rows, widened one at a time.
gdi::PictureRows keptRows(const Wallpaper& wp) {
  return gdi::PictureRows(wp.kept.width, wp.kept.height,
                          [&wp](int y, std::uint32_t* out) { copyKept(wp, wp.kept.left, y, out, wp.kept.width); });
}

// A scaling mode's picture for a desktop of this size: the part of the scaled
// picture that lies on it. Other modes hold none.
void scaleForDesktop(Wallpaper& wp, int desktopW, int desktopH) {
  wp.scaled = gdi::Surface();
  wp.scaledAt = RECT{};
  if (!gdi::scales(wp.mode) || !wp.kept.contains(Span{0, 0, wp.width, wp.height})) return;
  const gdi::PicturePlacement at = gdi::placePicture(wp.mode, wp.width, wp.height, desktopW, desktopH);
  const int left = std::max(0, at.left), top = std::max(0, at.top);
  const int right = std::min(desktopW, at.left + at.width), bottom = std::min(desktopH, at.top + at.height);
  if (left >= right || top >= bottom) return;
  wp.scaled.resize(right - left, bottom - top);
  gdi::resample(keptRows(wp),
                gdi::ScaledWindow{at.width, at.height, left - at.left, top - at.top, wp.scaled.width, wp.scaled.height},
                wp.scaled.pixels.data(), wp.scaled.width);
  wp.scaledAt = makeRect(left, top, right, bottom);
}

// Reads the part of `dosPath`'s picture a desktop of this size shows into
// `wp`, upright, transparency over the desktop colour.
bool loadWallpaper(const std::string& dosPath, int desktopW, int desktopH, Wallpaper& wp) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(dosPath);
  if (resolved.error != kernel::DosError::None || !resolved.exists || resolved.isDirectory) return false;
  std::optional<gdi::FileVersion> version = gdi::versionOf(resolved.hostPath);
  Span kept;
  // The storage of the old picture takes the new one.
  std::vector<std::uint8_t> pixels = std::move(wp.pixels);
  const std::uint32_t background = gdi::toPixel(GetSysColor(COLOR_BACKGROUND));
  const bool scaling = gdi::scales(wp.mode);
  gdi::PictureTarget target;
  target.choose = [&](int width, int height) {
    if (scaling) {
      // Read reduced as far as the scaled picture stays at least its placed size.
      const gdi::PicturePlacement at = gdi::placePicture(wp.mode, width, height, desktopW, desktopH);
      return gdi::PictureRequest{{}, at.width, at.height, background};
    }
    kept = shownPart(wp.mode, width, height, desktopW, desktopH);
    return gdi::PictureRequest{{kept.left, kept.top, kept.width, kept.height}, 0, 0, background};
  };
  target.begin = [&](const gdi::DecodedPicture& d) {
    if (scaling) kept = Span{0, 0, d.width, d.height};
    const std::size_t bytes = static_cast<std::size_t>(kept.width) * kept.height * 3;
    // Storage too small goes before the new is taken, so the two are never held at once.
    if (pixels.capacity() < bytes || pixels.capacity() / 2 > bytes) pixels = std::vector<std::uint8_t>();
    pixels.resize(bytes);
  };
  target.bgrRow = [&](int row) { return &pixels[static_cast<std::size_t>(row) * kept.width * 3]; };
  target.row = [&](int row, const std::uint32_t* source) { gdi::narrowToBgr(source, target.bgrRow(row), kept.width); };
  gdi::DecodedPicture decoded;
  if (gdi::decodePicture(resolved.hostPath, target, decoded) != gdi::ImageError::None) return false;
  // A reduced picture stands for the whole one: the modes place it by its own size.
  wp.width = scaling ? decoded.width : decoded.pictureWidth;
  wp.height = scaling ? decoded.height : decoded.pictureHeight;
  wp.kept = kept;
  wp.pixels = std::move(pixels);
  wp.cutForWidth = desktopW;
  wp.cutForHeight = desktopH;
  wp.hostPath = resolved.hostPath;
  wp.version = version;
  wp.bitsPixel = decoded.bitsPixel;
  scaleForDesktop(wp, desktopW, desktopH);
  return true;
}

// The wallpaper for the desktop's present size: when the screen has grown
// past the part kept, that part is read again; if the file cannot be read any
// more, the old part goes on showing where it belongs.
const Wallpaper& currentWallpaper() {
  Wallpaper& wp = wallpaper();
  const int w = desktopWidth(), h = desktopHeight();
  if (!wp.loaded || (wp.cutForWidth == w && wp.cutForHeight == h)) return wp;
  wp.cutForWidth = w;
  wp.cutForHeight = h;
  if (wp.kept.contains(shownPart(wp.mode, wp.width, wp.height, w, h))) {
    scaleForDesktop(wp, w, h);
    return wp;
  }
  Wallpaper again;
  again.path = wp.path;
  again.mode = wp.mode;
  again.loaded = true;
  if (loadWallpaper(wp.path, w, h, again)) wp = std::move(again);
  return wp;
}

// The wallpaper shows on the desktop's own area and behind minimised windows.
void repaintWallpaper() {
  Window& d = desktopWindow();
  invalidateWindow(d, gdi::Region(0, 0, rectWidth(d.rect), rectHeight(d.rect)), true, false);
  for (HWND h : d.children) {
    Window* w = findWindow(h);
    if (w && IsIconic(h)) invalidateWindow(*w, gdi::Region(0, 0, rectWidth(w->rect), rectHeight(w->rect)), true, false);
  }
}

// A WIN.INI value; nullopt where the key is missing (two defaults tell).
std::optional<std::string> profileValue(const char* section, const char* key) {
  char first[260] = {}, second[260] = {};
  GetProfileString(section, key, "a", first, sizeof first);
  GetProfileString(section, key, "b", second, sizeof second);
  if (std::string_view(first) != second) return std::nullopt;
  return std::string(first);
}

}  // namespace

BOOL setDesktopWallpaper(const char* param, UINT flags) {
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
  bool none = path.empty() || path == kNone;
  // WIN.INI takes the change before the screen does: where it cannot (a
  // write-protected or full disk) the screen, the host desktop and WIN.INI
  // stay as they were, and the profile's last write error says why. A
  // read-only WIN.INI is passed over, as the system always did.
  std::optional<std::string> before;
  if (flags & SPIF_UPDATEINIFILE) {
    before = profileValue("Desktop", "Wallpaper");
    if (!WriteProfileString("Desktop", "Wallpaper", none ? kNone : path.c_str()) &&
        kernel::lastProfileWriteError() != kernel::DosError::AccessDenied)
      return FALSE;
  }
  Wallpaper next;
  next.mode = profileMode();
  // The old picture goes whatever happens; its storage takes the new one.
  next.pixels = std::move(wp.pixels);
  bool ok = none || loadWallpaper(path, desktopWidth(), desktopHeight(), next);
  // A file that cannot be read leaves the desktop without wallpaper.
  next.loaded = ok && !none;
  if (next.loaded) {
    next.path = path;
  } else {
    const gdi::WallpaperMode mode = next.mode;
    next = Wallpaper{};
    next.mode = mode;
  }
  wp = std::move(next);
  repaintWallpaper();
  showScreenNow();
  if (!ok) {
    // A file that cannot be read is not named in WIN.INI.
    if (flags & SPIF_UPDATEINIFILE) WriteProfileString("Desktop", "Wallpaper", before ? before->c_str() : nullptr);
    return FALSE;
  }
  watcher().due = true;
  if (flags & SPIF_SENDWININICHANGE) {
    std::vector<HWND> tops = desktopWindow().children;
    for (HWND h : tops) SendMessage(h, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
  }
  return TRUE;
}

void markWallpaperDue() { watcher().due = true; }

namespace {

int wrap(int v, int n) { return ((v % n) + n) % n; }

}  // namespace

void resetDesktop() {
  wallpaper() = Wallpaper{};
  watcher() = {};
  clearMonitorWallpapers();
}

void setWallpaperWatcher(WallpaperWatcher tell) { watcher() = Watcher{std::move(tell)}; }

void setScreenPresenter(std::function<void()> present) { screenPresenter() = std::move(present); }

// A removal reaches the watcher only while it holds a picture of ours. It
// reads 32-bit rows, widened one at a time from the kept picture (all of it
// while a watcher is set), rather than a copy of the picture.
void tellWallpaperWatcher() {
  Watcher& watch = watcher();
  const Wallpaper& wp = wallpaper();
  if (!watch.due) return;
  watch.due = false;
  const std::vector<MonitorWallpaper>& others = monitorWallpapers();
  const bool ownPictures = monitorWallpapersInUse();
  if (!watch.tell || (!wp.loaded && !watch.hasPicture && others.empty())) return;
  watch.hasPicture = wp.loaded || !others.empty();
  gdi::PictureRows picture;
  if (wp.loaded) picture = keptRows(wp);
  WallpaperChange change{picture, wp.mode, gdi::toPixel(GetSysColor(COLOR_BACKGROUND)), {}};
  // Each monitor its own: the primary the desktop's, one without a picture of its own the primary's.
  if (ownPictures)
    for (const MonitorEntry& m : monitors()) {
      auto own = std::find_if(others.begin(), others.end(),
                              [&](const MonitorWallpaper& w) { return w.monitor == m.handle; });
      if (own == others.end() || m.monitor.primary)
        change.monitors.push_back(MonitorPicture{m.monitor, picture, wp.mode});
      else change.monitors.push_back(MonitorPicture{m.monitor, gdi::PictureRows(&own->picture), own->mode});
    }
  watch.tell(change);
}

void writeHeldFilesThenTellWatcher() {
  kernel::flushHeldWrites();
  tellWallpaperWatcher();
}

std::string wallpaperPath() { return wallpaper().path; }

HBITMAP stretchedWallpaper(const std::string& hostPath, int width, int height) {
  const Wallpaper& wp = wallpaper();
  if (!wp.loaded || wp.hostPath != hostPath || !wp.version || width <= 0 || height <= 0) return 0;
  if (!wp.kept.contains(Span{0, 0, wp.width, wp.height}) || gdi::versionOf(hostPath) != wp.version) return 0;
  // The same pixels a stretched read of the file picks.
  gdi::PixelGrid grid = gdi::PixelGrid::stretched(wp.width, wp.height, width, height);
  gdi::Surface out(width, height);
  for (int j = 0; j < height; ++j) {
    const std::uint8_t* row = &wp.pixels[static_cast<std::size_t>(grid.rows[j]) * wp.kept.width * 3];
    std::uint32_t* target = &out.pixels[static_cast<std::size_t>(j) * width];
    for (int i = 0; i < width; ++i) {
      const std::uint8_t* at = row + static_cast<std::size_t>(grid.columns[i]) * 3;
      target[i] = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                  static_cast<std::uint32_t>(at[2]) << 16;
    }
  }
  return gdi::createBitmap(out, wp.bitsPixel);
}
gdi::WallpaperMode wallpaperMode() { return wallpaper().mode; }

HBITMAP wallpaperMiniature(const std::string& hostPath, gdi::WallpaperMode mode, int width, int height,
                           gdi::ImageError& error) {
  error = gdi::ImageError::None;
  if (width <= 0 || height <= 0) return 0;
  const Wallpaper& wp = wallpaper();
  const int screenW = desktopWidth(), screenH = desktopHeight();
  const std::optional<gdi::FileVersion> version = gdi::versionOf(hostPath);
  const bool same = wp.loaded && wp.hostPath == hostPath && wp.version && version == wp.version;
  // A scaling mode's picture is held reduced: it stands for the whole one only in such a mode.
  const bool heldWhole = same && wp.kept.contains(Span{0, 0, wp.width, wp.height}) &&
                         (!gdi::scales(wp.mode) || gdi::scales(mode));
  // The part this screen shows in this mode, as the desktop holds it.
  const bool heldShown = same && !gdi::scales(mode) && wp.mode == mode && wp.cutForWidth == screenW &&
                         wp.cutForHeight == screenH;
  const std::uint32_t background = gdi::toPixel(GetSysColor(COLOR_BACKGROUND));
  LastMiniature& last = lastMiniature();
  std::optional<MiniatureKey> key;
  if (version) {
    key = MiniatureKey{hostPath, *version, mode, width, height, screenW, screenH, background};
    if (heldWhole || heldShown) {
      key->fromDesktop = true;
      key->desktopMode = wp.mode;
    }
  }
  if (key && last.key == key) return gdi::createBitmap(last.pixels, last.bitsPixel);
  // Else read as the desktop reads it: the part the screen shows, or for a
  // scaling mode the whole picture reduced as far as its placed size allows.
  gdi::Surface decoded;
  gdi::DecodedPicture info;
  int pictureW = wp.width, pictureH = wp.height;
  Span part = wp.kept;
  if (!heldWhole && !heldShown) {
    auto shown = [&](int w, int h) {
      if (gdi::scales(mode)) {
        const gdi::PicturePlacement at = gdi::placePicture(mode, w, h, screenW, screenH);
        return gdi::PictureRequest{{}, at.width, at.height, background};
      }
      part = shownPart(mode, w, h, screenW, screenH);
      return gdi::PictureRequest{{part.left, part.top, part.width, part.height}, 0, 0, background};
    };
    if ((error = gdi::readPicture(hostPath, shown, decoded, &info)) != gdi::ImageError::None) return 0;
    pictureW = info.pictureWidth;
    pictureH = info.pictureHeight;
  }
  const bool fromDesktop = heldWhole || heldShown;
  const gdi::PictureRows picture = fromDesktop ? keptRows(wp) : gdi::PictureRows(&decoded);
  gdi::PicturePlacement at = gdi::placePicture(mode, picture.width(), picture.height(), screenW, screenH);
  if (!gdi::scales(mode) && !heldWhole) {
    // The part where it lies of the whole picture so placed.
    at = gdi::placePicture(mode, pictureW, pictureH, screenW, screenH);
    at = gdi::PicturePlacement{at.left + part.left, at.top + part.top, part.width, part.height};
  }
  // The screen is composed at a whole fraction of its size no smaller than
  // the miniature (a tile, unless it stays 8 pixels or more, at full size),
  // so that a miniature never holds a screen's worth of pixels.
  int k = std::max(1, std::min(screenW / width, screenH / height));
  if (mode == gdi::WallpaperMode::Tile && std::min(at.width, at.height) / k < 8) k = 1;
  const auto down = [k](int v) { return v >= 0 ? v / k : -((-v + k - 1) / k); };
  at = gdi::PicturePlacement{down(at.left), down(at.top), std::max(1, (at.width + k - 1) / k),
                             std::max(1, (at.height + k - 1) / k)};
  gdi::Surface screen(std::max(1, screenW / k), std::max(1, screenH / k));
  gdi::drawPlaced(picture, at, mode == gdi::WallpaperMode::Tile, background, screen.width, screen.height, 0,
                  screen.height, screen.pixels.data(), screen.width);
  gdi::Surface out(width, height);
  gdi::resample(&screen, gdi::ScaledWindow{width, height, 0, 0, width, height}, out.pixels.data(), out.width);
  last = LastMiniature{key, std::move(out), fromDesktop ? wp.bitsPixel : info.bitsPixel};
  return gdi::createBitmap(last.pixels, last.bitsPixel);
}

void repaintScreen() {
  Window& d = desktopWindow();
  invalidateWindow(d, gdi::Region(0, 0, rectWidth(d.rect), rectHeight(d.rect)), true, true);
}

void paintDesktopBackground(HDC hdc, const RECT& screenArea, POINT dcOrigin) {
  RECT area = offsetRect(screenArea, -dcOrigin.x, -dcOrigin.y);
  const Wallpaper& wp = currentWallpaper();
  gdi::DeviceContext* dc = wp.loaded ? gdi::findDC(hdc) : nullptr;
  if (!dc) {
    FillRect(hdc, &area, sysColorBrush(COLOR_BACKGROUND));
    return;
  }
  const int screenW = desktopWidth(), screenH = desktopHeight();
  const bool tiled = wp.mode == gdi::WallpaperMode::Tile, scaled = gdi::scales(wp.mode);
  const POINT at = placement(tiled, wp.width, wp.height, screenW, screenH);
  // The desktop colour goes only where no picture pixel will.
  RECT target = area;
  if (tiled) {
    if (!wp.kept.contains(shownPart(wp.mode, wp.width, wp.height, screenW, screenH)))
      FillRect(hdc, &area, sysColorBrush(COLOR_BACKGROUND));
  } else {
    int left = at.x + wp.kept.left, top = at.y + wp.kept.top;
    const RECT shown = scaled ? wp.scaledAt : makeRect(left, top, left + wp.kept.width, top + wp.kept.height);
    RECT placed = offsetRect(shown, -dcOrigin.x, -dcOrigin.y);
    gdi::Region rest(area);
    rest.subtract(placed);
    for (const RECT& r : rest.rects()) FillRect(hdc, &r, sysColorBrush(COLOR_BACKGROUND));
    IntersectRect(&target, &area, &placed);
    if (IsRectEmpty(&target)) return;
  }
  dc->paint(target, [&](gdi::Surface& surface, const RECT& r) {
    // Surface coordinates are screen coordinates for a display DC.
    const int width = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y) {
      if (scaled) {
        const std::size_t from = static_cast<std::size_t>(y - wp.scaledAt.top) * wp.scaled.width +
                                 (r.left - wp.scaledAt.left);
        std::copy_n(wp.scaled.pixels.data() + from, width, &surface.at(r.left, y));
        continue;
      }
      const int pictureY = tiled ? wrap(y, wp.height) : y - at.y;
      const int keptY = pictureY - wp.kept.top;
      if (keptY < 0 || keptY >= wp.kept.height) continue;
      std::uint32_t* dst = &surface.at(r.left, y);
      if (!tiled) {
        copyKept(wp, r.left - at.x, keptY, dst, width);
        continue;
      }
      for (int x = r.left; x < r.right;) {
        const int pictureX = wrap(x, wp.width), count = std::min(r.right - x, wp.width - pictureX);
        copyKept(wp, pictureX, keptY, dst + (x - r.left), count);
        x += count;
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
    case SPI_SETDESKWALLPAPER:
      user::clearMonitorWallpapers();
      return user::setDesktopWallpaper(static_cast<const char*>(param), flags);
    case SPI_SETDOUBLECLICKTIME: SetDoubleClickTime(uiParam); return TRUE;
    case SPI_GETBEEP:
      if (param) *static_cast<BOOL*>(param) = TRUE;
      return TRUE;
    case SPI_SETBEEP: return TRUE;
    default: return FALSE;
  }
}
