// What the benchmarks work on, made in a scratch directory.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

inline constexpr int kWallpaperWidth = 1920;
inline constexpr int kWallpaperHeight = 1080;
inline constexpr int kGroupListEntries = 100;
inline constexpr const char* kGroupListDosPath = "C:\\BENCH\\LIST100.GLT";

// The listed directories: folders of the listed drive, one bitmap in ten files.
struct ListedSize {
  const char* folder;
  int files;
};
inline constexpr ListedSize kListedSizes[] = {{"L1K", 1000}, {"L10K", 10000}, {"L100K", 100000}};

// A 1920 x 1080 24-bit bitmap, and the same picture as a PNG file beside it
// (its extension .PNG); `shade` tells two of them apart.
void writeWallpaper(const std::string& hostPath, int shade);
// The colour of pixel (x, y) of writeWallpaper's picture.
std::uint32_t wallpaperPixel(int x, int y, int shade);

// A picture far larger than the screen, for the peak memory with it.
inline constexpr int kLargeWallpaperSide = 4096;
inline constexpr const char* kLargeWallpaperDosPath = "C:\\BENCH\\LARGE.BMP";
std::uint32_t largeWallpaperPixel(int x, int y);
// The large picture as a 24-bit bitmap, and a 100-entry list that shows only it.
void writeLargeWallpaperDrive(const std::string& driveC);

// `files` empty files, one in ten .BMP, with 8.3 names; kept when already there.
void makeListedDirectory(const std::string& hostDir, int files);

// A group list of 100 entries, tiling `tiledDosPath` and centring `centredDosPath` by turns.
void writeGroupList(const std::string& hostPath, const std::string& tiledDosPath, const std::string& centredDosPath);

// Sets `key` of an existing settings file (one "key=value" line each).
void setSettingsKey(const std::string& hostPath, const std::string& key, const std::string& value);

void writeFile(const std::string& hostPath, const std::string& bytes);

}  // namespace bench
