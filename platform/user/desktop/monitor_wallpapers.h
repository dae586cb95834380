// The wallpapers of the monitors other than the primary, which the desktop
// does not paint but tells its watcher of. Internal.
#pragma once

#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gdi/wallpaper_layout.h"
#include "platform/user/desktop/monitors.h"

namespace user {

struct MonitorWallpaper {
  HMONITOR monitor = 0;
  gdi::Surface picture;
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
};

// Those set since the last one-for-all wallpaper; of monitors still there.
const std::vector<MonitorWallpaper>& monitorWallpapers();
// True once a monitor has been given a wallpaper of its own, until one for all is set.
bool monitorWallpapersInUse();
void clearMonitorWallpapers();

}  // namespace user
