/*
 * Keeps a decoded picture for each monitor that was given its own, except the first of monitors(),
 * whose wallpaper goes through setDesktopWallpaper. SetMonitorWallpaper changes the one shared
 * Kept; monitorWallpapers hands out its list, first dropping the entries of monitors that are
 * gone.
 */
#include "platform/user/monitor_wallpapers.h"

#include <algorithm>

#include "platform/gdi/dib_decoder.h"
#include "platform/kernel/drives.h"
#include "platform/text/cp932.h"
#include "platform/user/desktop.h"
#include "platform/user/desktop_window.h"

namespace user {

namespace {

struct Kept {
  std::vector<MonitorWallpaper> others;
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

// `out` is written only on success; a missing file, a directory or a failed decode leaves it as it
// was.
bool decodeWhole(const std::string& dosPath, gdi::Surface& out) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(dosPath);
  if (resolved.error != kernel::DosError::None || !resolved.exists || resolved.isDirectory) return false;
  gdi::DecodedDib dib;
  if (gdi::decodeBmpFile(resolved.hostPath, dib) != gdi::ImageError::None) return false;
  out = std::move(dib.pixels);
  return true;
}

}  // namespace

// The reference is to the live list, so a later call here or to SetMonitorWallpaper can invalidate
// iterators into it.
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
    // Putting the list back after the call undoes whatever setDesktopWallpaper did to it, also
    // when that call failed.
    k.others = std::move(others);
    k.inUse = true;
    return ok;
  }
  // Removing the old entry first keeps at most one per monitor. An empty path or "(なし)" then adds
  // nothing, which leaves the monitor without a picture of its own.
  std::erase_if(k.others, [&](const user::MonitorWallpaper& w) { return w.monitor == monitor; });
  const std::string trimmed = text::trim(path);
  user::MonitorWallpaper own{monitor, {}, user::profileMode()};
  const bool none = trimmed.empty() || trimmed == "(なし)";
  if (!none && !user::decodeWhole(trimmed, own.picture)) return FALSE;
  if (!none) k.others.push_back(std::move(own));
  k.inUse = true;
  user::markWallpaperDue();
  return TRUE;
}
