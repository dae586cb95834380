/*
 * Checks the rules that need no window: parsing of help source, prefix search over keywords, and
 * the visit history. The tests feed in a small source text or a row of visits and compare plain
 * results. Parsing goes through parsed(), except where a refusal is expected and its message is
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/help/history.h"
#include "platform/help/search_dialog.h"

namespace {

help::HelpFile parsed(const std::string& source) {
  // After a failed parse the message is reported here and an empty HelpFile is returned, so the
  // test goes on without reading a missing file.
  help::ParseResult result = help::parseHelpFile(source);
  EXPECT_TRUE(result.file) << result.error;
  return result.file ? *result.file : help::HelpFile{};
}

TEST(HelpRules, KeywordsAreFoundByTheirBeginningWithAsciiCaseIgnored) {
  help::HelpFile file = parsed(
      "@help 題\n@topic a\n@title A\n@keywords Wallpaper; wall clock; PAPER; 壁紙; 壁紙の貼り付け\nx\n");
  struct Case {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"wall", {"Wallpaper", "wall clock"}},
      {"WALLP", {"Wallpaper"}},
      {"paper", {"PAPER"}},  // the middle of a keyword is no match
      {"壁紙の", {"壁紙の貼り付け"}},
      {"clock", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(help::keywordsStartingWith(file, c.typed), c.found) << c.typed;
}

TEST(HelpRules, ParagraphLinesJoinWithOneBlankBetweenAsciiWordsOnly) {
  help::HelpFile file = parsed("@help 題\n@topic a\n@title A\nabc\ndef\n\nあい\nうえ\n\nabc\nあい\n");
  const std::vector<help::Block>& blocks = file.topics.at(0).blocks;
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].spans.at(0).text, "abc def");
  EXPECT_EQ(blocks[1].spans.at(0).text, "あいうえ");
  EXPECT_EQ(blocks[2].spans.at(0).text, "abcあい");
}

TEST(HelpRules, AContextNumberGivenTwiceIsRefusedWithItsLine) {
  help::ParseResult result = help::parseHelpFile("@help 題\n@topic a 7\n@title A\n@topic b 7\n@title B\n");
  EXPECT_FALSE(result.file);
  EXPECT_EQ(result.error, "行 4: コンテキスト番号 7 が2回あります。");
}

TEST(HelpRules, AFullHistoryDropsItsOldestVisit) {
  help::History history;
  // kLimit + 1 visits are pushed, numbered 0 to kLimit, one more than fit. Visit 0 is dropped, so
  // back() gives kLimit down to 1 and then nothing.
  for (int topic = 0; topic <= static_cast<int>(help::History::kLimit); ++topic) history.push({topic, topic * 2});
  for (int topic = static_cast<int>(help::History::kLimit); topic >= 1; --topic) {
    std::optional<help::Visit> visit = history.back();
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->topic, topic);
    EXPECT_EQ(visit->top, topic * 2);
  }
  EXPECT_FALSE(history.back());
}

}  // namespace
