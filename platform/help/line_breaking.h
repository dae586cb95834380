// Breaking a paragraph of Japanese text into lines: between any two characters,
// except that no line begins with a closing bracket, a small kana or a
// punctuation mark, and none ends with an opening bracket; runs of ASCII
// letters and digits break only at blanks, unless one alone is too wide.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace help {

struct LineRange {
  std::size_t begin = 0;  // byte offsets into the text; blanks at the break are left out
  std::size_t end = 0;
};

// Width in pixels of one CP932 character; a line is as wide as its characters together.
using Measure = std::function<int(std::string_view)>;

// The lines of `text` (CP932) no wider than `width`, where that can be done
// while keeping the rules; a line that cannot break narrower holds at least
// one character.
std::vector<LineRange> breakLines(std::string_view text, int width, const Measure& measure);

// The rules for one character (CP932 bytes of one character).
bool mayNotBeginLine(std::string_view character);
bool mayNotEndLine(std::string_view character);

}  // namespace help
