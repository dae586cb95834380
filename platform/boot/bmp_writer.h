// Writing .bmp files: 24-bit colour, 8/4/1-bit palette, and 8-bit run-length.
#pragma once

#include <cstdint>
#include <vector>

namespace boot {

enum class BmpForm { Rgb24, Palette8, Palette4, Palette1, Rle8 };

// Top-down pixels: 0x00RRGGBB for Rgb24, otherwise indices into `palette`
// (which must fit the form: at most 256, 16 or 2 entries).
struct BmpPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint32_t> pixels;
};

// The whole file: BITMAPFILEHEADER, BITMAPINFOHEADER, palette, bits.
std::vector<std::uint8_t> encodeBmp(const BmpPicture& picture, BmpForm form);

}  // namespace boot
