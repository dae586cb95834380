#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace {

// "ソ" 83 5C, "表" 95 5C, "貼" 93 5C: trail byte "\"; "ゾ" 83 5D: trail byte "]";
// "ア" 83 41 and "ヂ" 83 61: trail bytes "A" and "a"; "ポ" 83 7C: trail byte "|".
TEST(Cp932, LiteralsAreShiftJis) {
  EXPECT_EQ(std::string("ソ表貼ゾアヂ"), "\x83\x5C\x95\x5C\x93\x5C\x83\x5D\x83\x41\x83\x61");
}

TEST(Cp932, CountsAndCutsByCharacters) {
  const std::string s = "aソ表b貼";
  EXPECT_EQ(text::charCount(s), 5u);
  EXPECT_EQ(text::byteOffsetOfChar(s, 2), 3u);
  EXPECT_EQ(text::charStart(s, 2), 1u);  // the trail byte of "ソ"
  EXPECT_EQ(text::left(s, 2), "aソ");
  EXPECT_EQ(text::mid(s, 2, 2), "ソ表");
  EXPECT_EQ(text::mid(s, 3), "表b貼");
  EXPECT_EQ(text::right(s, 2), "b貼");
  EXPECT_EQ(text::right(s, 9), s);
  EXPECT_EQ(text::cutToBytes(s, 2), "a");
  EXPECT_EQ(text::cutToBytes(s, 3), "aソ");
  EXPECT_EQ(text::cutToBytes(s, 4), "aソ");
  EXPECT_EQ(text::cutToBytes(s, 99), s);
  // A lead byte at the end counts as one character of its own.
  EXPECT_EQ(text::charCount("a\x83"), 2u);
  EXPECT_TRUE(text::endsInLeadByte("a\x83"));
  EXPECT_TRUE(text::endsInLeadByte("ソ\x83"));
  EXPECT_FALSE(text::endsInLeadByte("aソ"));  // 83 5C: the lead byte has its trail
  EXPECT_FALSE(text::endsInLeadByte("\x83\x83"));
  EXPECT_FALSE(text::endsInLeadByte(""));
}

TEST(Cp932, SearchNeverMatchesTrailBytes) {
  struct Case {
    std::string s;
    char c;
    std::size_t first, last;
  };
  const Case cases[] = {
      {"c:\\ソフト\\表.bmp", '\\', 2, 9},
      {"ソ表貼", '\\', text::npos, text::npos},
      {"[ゾ]x]", ']', 3, 5},
      {"アA", 'A', 2, 2},
      {"ポ|", '|', 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::findChar(c.s, c.c), c.first) << c.s;
    EXPECT_EQ(text::rfindChar(c.s, c.c), c.last) << c.s;
  }
  EXPECT_EQ(text::find("ソ\\ソ\\", "\\ソ"), 2u);
  EXPECT_EQ(text::rfind("ソ\\ソ\\", "ソ"), 3u);
  EXPECT_EQ(text::find("表示", "\\"), text::npos);
  EXPECT_EQ(text::findChar("a\\b\\c", '\\', 2), 3u);
  EXPECT_EQ(text::split("c:\\ソフト\\表\\", '\\'), (std::vector<std::string>{"c:", "ソフト", "表", ""}));
  EXPECT_EQ(text::split("1,ゾ,]", ','), (std::vector<std::string>{"1", "ゾ", "]"}));
  EXPECT_EQ(text::split("", ','), (std::vector<std::string>{""}));
}

TEST(Cp932, CaseChangesOnlySingleByteLetters) {
  EXPECT_EQ(text::toLower("ABCアヂ"), "abcアヂ");
  EXPECT_EQ(text::toUpper("abcアヂ"), "ABCアヂ");
  EXPECT_EQ(text::toUpper("ｱｲ"), "ｱｲ");  // half-width kana are single bytes but not letters
  EXPECT_TRUE(text::equalsIgnoreCase("Leaves.BMP", "leaves.bmp"));
  EXPECT_TRUE(text::equalsIgnoreCase("ソフトA", "ソフトa"));
  EXPECT_FALSE(text::equalsIgnoreCase("ア", "ヂ"));
  EXPECT_FALSE(text::equalsIgnoreCase("aア", "Aヂ"));
}

TEST(Cp932, TrimsSpacesOnly) {
  EXPECT_EQ(text::trim("  表 示  "), "表 示");
  EXPECT_EQ(text::trimLeft("  ソ "), "ソ ");
  EXPECT_EQ(text::trimRight("  ソ "), "  ソ");
  EXPECT_EQ(text::trim("\tx\t"), "\tx\t");
  EXPECT_EQ(text::trim("   "), "");
}

TEST(Cp932, ConvertsToAndFromUtf8) {
  const std::string utf8 = "a\xE3\x82\xBD\xE8\xA1\xA8\xE8\xB2\xBC\xE3\x82\xA2";  // aソ表貼ア
  EXPECT_EQ(text::toUtf8("aソ表貼ア"), utf8);
  EXPECT_EQ(text::fromUtf8(utf8), "aソ表貼ア");
  EXPECT_EQ(text::toUtf8("\\~"), "\\~");
  EXPECT_EQ(text::toUtf32("aソ"), U"a\u30BD");
}

TEST(Cp932, AsciiIsTheSameInBothEncodings) {
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  EXPECT_EQ(text::toUtf8(ascii), ascii);
  EXPECT_EQ(text::fromUtf8(ascii), ascii);
  EXPECT_TRUE(text::fitsCp932(ascii));
  // One character outside ASCII takes the whole name through the converter.
  EXPECT_EQ(text::fromUtf8("\\~"
                           "\xE8\xA1\xA8"
                           ".bmp"),
            "\\~表.bmp");
  EXPECT_EQ(text::toUtf8("\\~表.bmp"),
            "\\~"
            "\xE8\xA1\xA8"
            ".bmp");
  EXPECT_FALSE(
      text::fitsCp932("a~"
                      "\xC2\xA5"));
}

TEST(Cp932, UnconvertibleTextHasADefinedResult) {
  // 85 40 has no character; a lead byte at the end has no trail.
  EXPECT_EQ(text::toUtf8("a\x85\x40"
                         "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(text::toUtf8("ア\x83"), "\xE3\x82\xA2\xEF\xBF\xBD");
  const std::string emoji = "x\xF0\x9F\x98\x80y";
  EXPECT_EQ(text::fromUtf8(emoji), "x?y");
  EXPECT_EQ(text::fromUtf8(emoji, "_"), "x_y");
  EXPECT_EQ(text::fromUtf8("a\xFF"
                           "b"),
            "a?b");
  EXPECT_EQ(text::fromUtf8("\xED\xA0\x80"), "???");  // an encoded surrogate: three bad bytes
}

TEST(Cp932, FitsOnlyWhatRoundTrips) {
  EXPECT_TRUE(text::fitsCp932("plain.bmp"));
  EXPECT_TRUE(text::fitsCp932("\xE8\xA1\xA8"));       // 表
  EXPECT_FALSE(text::fitsCp932("\xF0\x9F\x98\x80"));  // emoji
  EXPECT_FALSE(text::fitsCp932("\xC2\xA5"));          // yen sign: stored as "\"
  EXPECT_FALSE(text::fitsCp932("\xFF"));              // invalid UTF-8
}

}  // namespace
