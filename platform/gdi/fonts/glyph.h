// A rendered glyph: a monochrome bitmap placed against the pen position.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi::fonts {

struct Glyph {
  int left = 0;  // from the pen position to the first column
  int top = 0;   // rows above the baseline
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<std::uint8_t> ink;  // width * height, row-major, 1 = drawn

  bool inked(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
};

}  // namespace gdi::fonts
