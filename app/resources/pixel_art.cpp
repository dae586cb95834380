/*
 * Turns character maps into pixels. eachDrawn walks a map and hands each colour character to a
 * paint step, which writes either the colour or the mask's black. Writes outside the surface are
 * skipped.
 */
#include "app/resources/pixel_art.h"

#include <cstring>

namespace app::art {

namespace {

// The position here is the index into Colours, so both must keep the same order: 'Y' is at 11, and
// Colours[11] is 0xFFFF00.
constexpr char Keys[] = "krgybmcsdRGYBMCw";
constexpr std::uint32_t Colours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                       0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

template <class Paint>
void eachDrawn(int x, int y, const std::vector<const char*>& rows, Paint paint) {
  int row = 0;
  for (const char* line : rows) {
    for (int col = 0; line[col] != '\0'; ++col) {
      if (isColourKey(line[col])) paint(x + col, y + row, line[col]);
    }
    ++row;
  }
}

}  // namespace

// strchr also finds the closing zero of Keys, so '\0' has to be ruled out separately.
bool isColourKey(char key) { return key != '\0' && std::strchr(Keys, key) != nullptr; }

// The key must be one that isColourKey accepts; for others strchr returns null and there is no
// valid index.
std::uint32_t colourOf(char key) { return Colours[std::strchr(Keys, key) - Keys]; }

void stamp(gdi::Surface& surface, int x, int y, const std::vector<const char*>& rows) {
  eachDrawn(x, y, rows, [&](int px, int py, char key) {
    if (surface.inside(px, py)) surface.at(px, py) = colourOf(key);
  });
}

void stampMask(gdi::Surface& mask, int x, int y, const std::vector<const char*>& rows) {
  eachDrawn(x, y, rows, [&](int px, int py, char) {
    if (mask.inside(px, py)) mask.at(px, py) = gdi::kBlackPixel;
  });
}

void fillRect(gdi::Surface& surface, int left, int top, int right, int bottom, std::uint32_t colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (surface.inside(x, y)) surface.at(x, y) = colour;
    }
  }
}

}  // namespace app::art
