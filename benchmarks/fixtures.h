// What the benchmarks work on, made in a scratch directory.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

inline constexpr int kWallpaperWidth = 1920;
inline constexpr int kWallpaperHeight = 1080;
inline constexpr int kListedFiles = 10000;
inline constexpr int kListedBitmaps = 1000;
inline constexpr int kGroupListEntries = 100;

// A 1920 x 1080 24-bit bitmap; `shade` tells two of them apart.
void writeWallpaper(const std::string& hostPath, int shade);
// The colour of pixel (x, y) of writeWallpaper's picture.
std::uint32_t wallpaperPixel(int x, int y, int shade);

// 10,000 empty files, 1,000 of them .BMP, with 8.3 names; kept when already there.
void makeListedDirectory(const std::string& hostDir);

// A group list of 100 entries, each tiling `wallpaperDosPath`.
void writeGroupList(const std::string& hostPath, const std::string& wallpaperDosPath);

// Sets `key` of an existing settings file (one "key=value" line each).
void setSettingsKey(const std::string& hostPath, const std::string& key, const std::string& value);

void writeFile(const std::string& hostPath, const std::string& bytes);

}  // namespace bench
