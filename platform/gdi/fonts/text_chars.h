// CP932 text as characters with the Unicode code points their glyphs are drawn from.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace gdi::fonts {

struct TextChar {
  char32_t code = 0;
  std::size_t offset = 0;  // byte offset in the CP932 text
  std::size_t length = 1;  // 1 or 2 bytes
  bool doubleByte() const { return length == 2; }
};

std::vector<TextChar> decodeCp932(std::string_view text);

}  // namespace gdi::fonts
