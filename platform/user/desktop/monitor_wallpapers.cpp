/*
 * Holds, in one shared list, the pictures set for single monitors other than the first.
 * SetMonitorWallpaper looks the monitor up in monitors(): the first one's request goes on to
 * setDesktopWallpaper, any other's picture is resolved, decoded for that monitor's host size and
 * stored under its handle. Nothing is painted here; markWallpaperDue() notes that the watcher has
 * to be told. Entries whose handle has left the monitor list are dropped when the list is next
 * read.
 */
#include "platform/user/desktop/monitor_wallpapers.h"

#include <algorithm>

#include "platform/gdi/surface.h"
#include "platform/gdi/pictures/picture_decoder.h"
#include "platform/gdi/wallpaper_layout.h"
#include "platform/kernel/drives.h"
#include "platform/text/cp932.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/desktop/desktop_window.h"
#include "platform/user/painting/system_colors.h"

namespace user {

namespace {

struct Kept {
  std::vector<MonitorWallpaper> others;
  // Not the same as a non-empty list: a wallpaper for the first monitor, or "none" for another,
  // sets this and adds no entry.
  bool inUse = false;
};

Kept& kept() {
  static Kept k;
  return k;
}

bool stillThere(HMONITOR h) {
  for (const MonitorEntry& e : monitors())
    if (e.handle == h) return true;
  return false;
}

// Reads the picture as far as a monitor of `host` pixels shows it in `mode`:
// a scaling mode's reduced to about its placed size, a centred one's the part
// the monitor holds (centred in its turn, it shows the same); a tile whole.
bool decodeFor(const std::string& dosPath, gdi::WallpaperMode mode, const HostArea& host, gdi::Surface& out) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(dosPath);
  if (resolved.error != kernel::DosError::None || !resolved.exists || resolved.isDirectory) return false;
  const std::uint32_t background = gdi::toPixel(GetSysColor(COLOR_BACKGROUND));
  // At least one pixel each way, so that placing and cropping never work with an empty monitor.
  const int width = std::max(1, host.width), height = std::max(1, host.height);
  auto choose = [&](int w, int h) {
    if (gdi::scales(mode)) {
      // A monitor's own spanned picture fills that monitor alone.
      const gdi::WallpaperMode placed = mode == gdi::WallpaperMode::Span ? gdi::WallpaperMode::Fill : mode;
      const gdi::PicturePlacement at = gdi::placePicture(placed, w, h, width, height);
      // The smaller of the two sizes: a picture is reduced while it is read, but never enlarged.
      // One of 1200 x 1600 that fills 300 x 400 is asked for at 300 x 400; one of 30 x 40 stays as
      // it is.
      return gdi::PictureRequest{{}, std::min(w, at.width), std::min(h, at.height), background};
    }
    if (mode == gdi::WallpaperMode::Centre && (w > width || h > height)) {
      // Each side is cut on its own, equally at both ends: 1200 x 1600 on 300 x 400 gives the 300
      // x 400 part at (450, 600), 1200 x 100 the 300 x 100 part at (450, 0).
      const int cw = std::min(w, width), ch = std::min(h, height);
      return gdi::PictureRequest{{(w - cw) / 2, (h - ch) / 2, cw, ch}, 0, 0, background};
    }
    return gdi::PictureRequest{{}, 0, 0, background};
  };
  return gdi::readPicture(resolved.hostPath, choose, out) == gdi::ImageError::None;
}

}  // namespace

const std::vector<MonitorWallpaper>& monitorWallpapers() {
  std::erase_if(kept().others, [](const MonitorWallpaper& w) { return !stillThere(w.monitor); });
  return kept().others;
}

bool monitorWallpapersInUse() { return kept().inUse; }

void clearMonitorWallpapers() { kept() = Kept{}; }

}  // namespace user

BOOL SetMonitorWallpaper(HMONITOR monitor, const char* path, UINT flags) {
  std::vector<user::MonitorEntry> all = user::monitors();
  auto at = std::find_if(all.begin(), all.end(), [&](const user::MonitorEntry& e) { return e.handle == monitor; });
  if (at == all.end() || !path) return FALSE;
  user::Kept& k = user::kept();
  if (at == all.begin()) {
    // The desktop's own; the others keep theirs.
    std::vector<user::MonitorWallpaper> others = std::move(k.others);
    std::string text = path;
    BOOL ok = user::setDesktopWallpaper(text.c_str(), flags);
    // Put back whatever the call did to the list, and also when it failed.
    k.others = std::move(others);
    k.inUse = true;
    return ok;
  }
  // The old entry goes first, so a monitor never has two.
  std::erase_if(k.others, [&](const user::MonitorWallpaper& w) { return w.monitor == monitor; });
  const std::string trimmed = text::trim(path);
  // The mode is taken from the profile now and kept with the picture; later profile changes do not
  // reach this entry.
  user::MonitorWallpaper own{monitor, {}, user::profileMode()};
  const bool none = trimmed.empty() || trimmed == "(なし)";
  if (!none && !user::decodeFor(trimmed, own.mode, at->monitor.host, own.picture)) return FALSE;
  if (!none) k.others.push_back(std::move(own));
  k.inUse = true;
  user::markWallpaperDue();
  return TRUE;
}
