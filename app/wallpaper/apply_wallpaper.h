// Making a bitmap the desktop wallpaper.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/user/desktop/monitors.h"

namespace app {

// Checks through a directory search that the file exists and that it is a
// bitmap the desktop can show, plays the change sound when one is set, writes
// "TileWallpaper" and "WallpaperStyle" for `mode` (display_modes.h; for any
// other value neither) and sets the wallpaper. A missing or unusable file or a missing directory is reported
// only while OtherMsgOther is on; the wallpaper in force and WIN.INI stay.
void ApplyWallpaper(std::string_view path, std::int16_t mode);
// The same for one monitor alone; the change sound only with `sound`.
void ApplyMonitorWallpaper(HMONITOR monitor, std::string_view path, std::int16_t mode, bool sound);

}  // namespace app
