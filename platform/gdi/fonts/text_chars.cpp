#include "platform/gdi/fonts/text_chars.h"

#include "platform/text/cp932.h"

namespace gdi::fonts {

std::vector<TextChar> decodeCp932(std::string_view s) {
  std::vector<TextChar> chars;
  for (std::size_t pos = 0; pos < s.size(); pos += chars.back().length) {
    chars.push_back({0, pos, text::charLength(s, pos)});
  }
  std::u32string codes = text::toUtf32(s);
  if (codes.size() == chars.size()) {
    for (std::size_t i = 0; i < chars.size(); ++i) chars[i].code = codes[i];
  } else {
    // Converted as a whole, a damaged byte sequence need not give one code point per character.
    for (TextChar& c : chars) {
      codes = text::toUtf32(s.substr(c.offset, c.length));
      c.code = codes.empty() ? U'\uFFFD' : codes.front();
    }
  }
  return chars;
}

}  // namespace gdi::fonts
