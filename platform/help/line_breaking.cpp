#include "platform/help/line_breaking.h"

#include <algorithm>
#include <bitset>

#include "platform/text/cp932.h"

namespace help {

namespace {

// Characters as CP932 bytes; the literals are converted by the compiler.
constexpr std::string_view kNoBegin =
    "）〕］｝〉》」』】’”｣)]}"
    "、。，．・：；？！゛゜ヽヾゝゞ々ー､｡･ｰﾞﾟ,.:;?!"
    "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯ";
constexpr std::string_view kNoEnd = "（〔［｛〈《「『【‘“｢([{";

// A set of characters, one bit a character code (a lead byte and its trail,
// or a single byte), so that each character of a long text is looked up at once.
class CharacterSet {
 public:
  explicit CharacterSet(std::string_view characters) {
    for (std::size_t i = 0; i < characters.size(); i += text::charLength(characters, i))
      codes_.set(code(characters.substr(i, text::charLength(characters, i))));
  }
  bool holds(std::string_view character) const { return character.size() <= 2 && codes_.test(code(character)); }

 private:
  static std::size_t code(std::string_view c) {
    std::size_t value = 0;
    for (char byte : c) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
  }
  std::bitset<0x10000> codes_;
};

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
  // Blanks are no word characters: a break is allowed on either side of one.
  return !(isWordCharacter(before) && isWordCharacter(here));
}

}  // namespace

bool mayNotBeginLine(std::string_view character) {
  static const CharacterSet noBegin(kNoBegin);
  return noBegin.holds(character);
}
bool mayNotEndLine(std::string_view character) {
  static const CharacterSet noEnd(kNoEnd);
  return noEnd.holds(character);
}

std::vector<LineRange> breakLines(std::string_view text, int width, const Measure& measure) {
  std::vector<Character> chars = charactersOf(text);
  std::size_t n = chars.size();
  // Widths add up: each character is measured once.
  std::vector<long> before(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) before[i + 1] = before[i] + measure(chars[i].bytes);
  auto offset = [&](std::size_t i) { return i < n ? chars[i].at : text.size(); };
  // For each i, the end of characters [0, i) without the blanks at its end, so
  // that a long run of blanks is walked once, not once for every place in it.
  std::vector<std::size_t> trimmed(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) trimmed[i + 1] = isBlank(chars[i].bytes) ? trimmed[i] : i + 1;
  // Characters [from, to) without the blanks at the end.
  auto trimmedEnd = [&](std::size_t from, std::size_t to) { return std::max(from, trimmed[to]); };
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
