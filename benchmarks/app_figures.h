// Figures measured inside the running program: wallpaper changes and the
// file lists of the main window.
#pragma once

#include <string>

namespace bench {

inline constexpr const char* kWallpaperDosPaths[2] = {"C:\\BENCH\\WALLA.BMP", "C:\\BENCH\\WALLB.BMP"};

// Boots the system headless in this process with drive C: at `driveC` (where
// the two wallpapers lie) and D: at `listedDir`, starts TESSIVOW and, once its
// main window is idle, prints `rounds` samples of each figure. Does not return
// on success.
int runAppFigures(const std::string& driveC, const std::string& listedDir, int rounds);

}  // namespace bench
