/*
 * Makes the material the benchmarks measure with: computed pictures, group lists, folders of empty
 * files and edited settings. Pixel colours are pure functions of position, so a figure can later
 * ask the same function what a screen pixel must show. Pictures, lists and settings end in
 * writeFile, which makes the parent folders and throws on failure, so a caller that gets control
 * back has its file.
 */
#include "benchmarks/fixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/boot/bmp_writer.h"
#include "platform/gdi/png_file.h"

namespace bench {

namespace fs = std::filesystem;

void writeFile(const std::string& hostPath, const std::string& bytes) {
  fs::create_directories(fs::path(hostPath).parent_path());
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
  // One test covers a failed open as well, since a stream that did not open stays failed through
  // the write.
  if (!out) throw std::runtime_error("cannot write " + hostPath);
}

// Red grows from 0 to 255 across, green likewise downwards, and blue mixes the position with the
// shade. Shades 0 and 1 differ by 97 in blue, modulo 256, so their pictures differ at each pixel:
// (1234, 567) gives 0xA385E5 for shade 0 and 0xA38546 for shade 1.
std::uint32_t wallpaperPixel(int x, int y, int shade) {
  std::uint32_t r = static_cast<std::uint32_t>(x * 255 / (kWallpaperWidth - 1));
  std::uint32_t g = static_cast<std::uint32_t>(y * 255 / (kWallpaperHeight - 1));
  std::uint32_t b = static_cast<std::uint32_t>((shade * 97 + (x ^ y)) & 0xFF);
  return r << 16 | g << 8 | b;
}

std::uint32_t largeWallpaperPixel(int x, int y) {
  constexpr int last = kLargeWallpaperSide - 1;
  return static_cast<std::uint32_t>(x * 255 / last) << 16 | static_cast<std::uint32_t>(y * 255 / last) << 8 |
         static_cast<std::uint32_t>((x + y) & 0xFF);
}

void writeLargeWallpaperDrive(const std::string& driveC) {
  boot::BmpPicture picture;
  picture.width = picture.height = kLargeWallpaperSide;
  picture.pixels.reserve(static_cast<std::size_t>(kLargeWallpaperSide) * kLargeWallpaperSide);
  for (int y = 0; y < kLargeWallpaperSide; ++y)
    for (int x = 0; x < kLargeWallpaperSide; ++x) picture.pixels.push_back(largeWallpaperPixel(x, y));
  std::vector<std::uint8_t> bytes = boot::encodeBmp(picture, boot::BmpForm::Rgb24);
  writeFile(driveC + "/BENCH/LARGE.BMP", std::string(bytes.begin(), bytes.end()));
  // Both turns of the list get the same path, so tiled and centred entries alike show the large
  // picture.
  writeGroupList(driveC + "/BENCH/LIST100.GLT", kLargeWallpaperDosPath, kLargeWallpaperDosPath);
}

void writeWallpaper(const std::string& hostPath, int shade) {
  boot::BmpPicture picture;
  picture.width = kWallpaperWidth;
  picture.height = kWallpaperHeight;
  picture.pixels.reserve(static_cast<std::size_t>(kWallpaperWidth) * kWallpaperHeight);
  for (int y = 0; y < kWallpaperHeight; ++y)
    for (int x = 0; x < kWallpaperWidth; ++x) picture.pixels.push_back(wallpaperPixel(x, y, shade));
  std::vector<std::uint8_t> bytes = boot::encodeBmp(picture, boot::BmpForm::Rgb24);
  writeFile(hostPath, std::string(bytes.begin(), bytes.end()));
  // The same picture for tools that read no .bmp.
  gdi::Surface surface(kWallpaperWidth, kWallpaperHeight);
  // The move empties the bitmap's picture, so this has to stay after encodeBmp.
  surface.pixels = std::move(picture.pixels);
  std::string png = fs::path(hostPath).replace_extension(".PNG").string();
  if (!gdi::writePng(surface, png)) throw std::runtime_error("cannot write " + png);
}

void makeListedDirectory(const std::string& hostDir, int files) {
  fs::create_directories(hostDir);
  int present = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(hostDir)) ++present;
  // Only the number of entries is compared, not their names.
  if (present == files) return;
  static const char* const others[] = {"TXT", "INI", "DOC", "EXE", "DLL", "WAV", "ICO", "HLP", "GLT"};
  for (int i = 0; i < files; ++i) {
    char name[16];
    // Every tenth file is a bitmap, so they are spread over the directory.
    const char* ext = i % 10 == 0 ? "BMP" : others[i % 9];
    // Seven padded digits after the F keep the base name at eight characters: 10 gives
    // F0000010.BMP, 11 gives F0000011.DOC.
    std::snprintf(name, sizeof name, "F%07d.%s", i, ext);
    std::ofstream touch(fs::path(hostDir) / name);
  }
}

void writeGroupList(const std::string& hostPath, const std::string& tiledDosPath, const std::string& centredDosPath) {
  std::string text = "TESSIVOW,0\r\n";
  for (int i = 0; i < kGroupListEntries; ++i)
    text += i % 2 ? "0," + centredDosPath + "\r\n" : "1," + tiledDosPath + "\r\n";
  writeFile(hostPath, text);
}

void setSettingsKey(const std::string& hostPath, const std::string& key, const std::string& value) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) throw std::runtime_error("no settings file " + hostPath);
  std::ostringstream out;
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    // The equals sign is part of the match, so a key that merely begins another key's name leaves
    // that line alone.
    if (line.starts_with(key + "=")) {
      // getline removes only the line feed, so a carriage return is put back to keep the file's
      // line ends.
      line = key + "=" + value + (line.ends_with('\r') ? "\r" : "");
      found = true;
    }
    out << line << '\n';
  }
  // Thrown before the file is written, so a missing key leaves the settings as they were.
  if (!found) throw std::runtime_error("no key " + key + " in " + hostPath);
  writeFile(hostPath, out.str());
}

}  // namespace bench
