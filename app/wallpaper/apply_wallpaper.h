// Making a bitmap the desktop wallpaper.
#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// Checks through a directory search that the file exists and that it is a
// bitmap the desktop can show, plays the change sound when one is set, writes
// "TileWallpaper" and "WallpaperStyle" for `mode` (display_modes.h; for any
// other value neither) and sets the wallpaper. A missing or unusable file or a missing directory is reported
// only while OtherMsgOther is on; the wallpaper in force and WIN.INI stay.
void ApplyWallpaper(std::string_view path, std::int16_t mode);

}  // namespace app
