// A block of 32-bit pixels: the screen, a bitmap, an icon's planes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/win16.h"

namespace gdi {

// Pixels are 0x00RRGGBB, row-major, top-down.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h, std::uint32_t fill = 0) { resize(w, h, fill); }

  // Drops the old contents.
  void resize(int w, int h, std::uint32_t fill = 0) {
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  RECT bounds() const { return RECT{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)}; }
};

// COLORREF is 0x00BBGGRR; surface pixels are 0x00RRGGBB.
constexpr std::uint32_t toPixel(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}
constexpr COLORREF toColorref(std::uint32_t pixel) {
  return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// The nearest of black and white, as a monochrome bitmap stores a colour.
constexpr std::uint32_t toMonochrome(std::uint32_t pixel) {
  unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kWhitePixel : kBlackPixel;
}

}  // namespace gdi
