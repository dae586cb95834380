#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/help/line_breaking.h"

namespace {

// One unit a byte: a double-byte character is two units wide.
int byteWidth(std::string_view text) { return static_cast<int>(text.size()); }

std::vector<std::string> lines(std::string_view text, int width) {
  std::vector<std::string> out;
  for (const help::LineRange& r : help::breakLines(text, width, byteWidth))
    out.emplace_back(text.substr(r.begin, r.end - r.begin));
  return out;
}

TEST(LineBreaking, JapaneseWrapsBetweenCharactersButKeepsTheRules) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> expected;
  } cases[] = {
      {"あいうえおかきくけこ", 10, {"あいうえお", "かきくけこ"}},
      {"あいうえ「かき」", 10, {"あいうえ", "「かき」"}},  // no line ends with an opening bracket
      {"あいうえお。かき", 10, {"あいうえ", "お。かき"}},  // nor begins with a full stop
      {"あいうえお」です", 10, {"あいうえ", "お」です"}},  // or a closing bracket
      {"あいうえおっと", 10, {"あいうえ", "おっと"}},      // or a small kana
      {"あいうえおーる", 10, {"あいうえ", "おーる"}},      // or the long-vowel mark
      {"ﾍﾙﾌﾟﾍﾙﾌﾟ", 3, {"ﾍﾙ", "ﾌﾟﾍ", "ﾙﾌﾟ"}},               // half-width: the sound marks stay
      {"ab cd efgh", 6, {"ab cd", "efgh"}},                // words break at blanks
      {"あいabcdef", 6, {"あい", "abcdef"}},               // and stay whole beside Japanese
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},           // unless one alone is too wide
      {"）））", 2, {"）", "）", "）"}},                   // no way to keep the rule: one a line
      {"  あい  ", 10, {"あい"}},
      {"", 10, {}},
      {"ab      cd", 4, {"ab", "cd"}},  // blanks at a break are left out
      {"あ　　　い", 4, {"あ", "い"}},
      {"ab 。。。", 5, {"ab", "。。", "。"}},  // a break before a blank is allowed
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text;
}

// A megabyte of text, a long run of blanks among it, is broken in one pass:
// the lines come out as they would for the text without the run.
TEST(LineBreaking, LongRunsOfBlanksCostNoMoreThanTheirLength) {
  std::string text = "abc" + std::string(320000, ' ') + "def ";
  std::string words;
  while (text.size() + words.size() < 1'000'000) words += "ghi ";
  text += words;
  std::vector<std::string> broken = lines(text, 8);
  ASSERT_EQ(broken.size(), 2 + words.size() / 8);
  EXPECT_EQ(broken[0], "abc");
  EXPECT_EQ(broken[1], "def ghi");
  EXPECT_EQ(broken.back(), words.size() / 4 % 2 ? "ghi ghi" : "ghi");
}

}  // namespace
