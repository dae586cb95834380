#include "platform/help/line_breaking.h"

#include "platform/text/cp932.h"

namespace help {

namespace {

// Characters as CP932 bytes; the literals are converted by the compiler.
constexpr std::string_view kNoBegin =
    "）〕］｝〉》」』】’”｣)]}"
    "、。，．・：；？！゛゜ヽヾゝゞ々ー､｡･ｰﾞﾟ,.:;?!"
    "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯ";
constexpr std::string_view kNoEnd = "（〔［｛〈《「『【‘“｢([{";

bool inSet(std::string_view set, std::string_view character) {
  for (std::size_t i = 0; i < set.size(); i += text::charLength(set, i))
    if (set.substr(i, text::charLength(set, i)) == character) return true;
  return false;
}

bool isBlank(std::string_view c) { return c == " " || c == "　"; }

// A letter, digit or sign of an ASCII word, which stays whole.
bool isWordCharacter(std::string_view c) {
  return c.size() == 1 && static_cast<unsigned char>(c[0]) > 0x20 && static_cast<unsigned char>(c[0]) < 0x7F;
}

struct Character {
  std::size_t at;
  std::string_view bytes;
};

std::vector<Character> charactersOf(std::string_view text) {
  std::vector<Character> chars;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = text::charLength(text, i);
    chars.push_back({i, text.substr(i, n)});
    i += n;
  }
  return chars;
}

bool mayBreakBefore(const std::vector<Character>& chars, std::size_t i) {
  std::string_view before = chars[i - 1].bytes;
  std::string_view here = chars[i].bytes;
  if (mayNotBeginLine(here) || mayNotEndLine(before)) return false;
  if (isBlank(before) || isBlank(here)) return true;
  return !(isWordCharacter(before) && isWordCharacter(here));
}

}  // namespace

bool mayNotBeginLine(std::string_view character) { return inSet(kNoBegin, character); }
bool mayNotEndLine(std::string_view character) { return inSet(kNoEnd, character); }

std::vector<LineRange> breakLines(std::string_view text, int width, const Measure& measure) {
  std::vector<Character> chars = charactersOf(text);
  std::size_t n = chars.size();
  // Widths add up: each character is measured once.
  std::vector<long> before(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) before[i + 1] = before[i] + measure(chars[i].bytes);
  auto offset = [&](std::size_t i) { return i < n ? chars[i].at : text.size(); };
  // Characters [from, to) without the blanks at the end.
  auto trimmedEnd = [&](std::size_t from, std::size_t to) {
    while (to > from && isBlank(chars[to - 1].bytes)) --to;
    return to;
  };
  std::vector<LineRange> lines;
  std::size_t start = 0;
  while (true) {
    while (start < n && isBlank(chars[start].bytes)) ++start;
    if (start >= n) break;
    std::size_t lastBreak = 0;  // 0: none yet on this line
    std::size_t end = start + 1;
    for (; end <= n; ++end) {
      if (end > start + 1 && before[trimmedEnd(start, end)] - before[start] > width) break;
      if (end < n && mayBreakBefore(chars, end)) lastBreak = end;
    }
    // `end - 1` characters fit: break at the last allowed place, or where it overflows.
    std::size_t cut = end > n ? n : lastBreak > start ? lastBreak : end - 1;
    lines.push_back({offset(start), offset(trimmedEnd(start, cut))});
    if (cut == n) break;
    start = cut;
  }
  return lines;
}

}  // namespace help
