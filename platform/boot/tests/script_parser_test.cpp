/*
 * Checks the two stages that turn a script into steps. splitArguments cuts one line into words,
 * and parseScript checks those words per step and stores them as numbers or texts with the line
 * they came from. A script with a mistake yields one error text, so the tables here compare that
 * text in full. No step is run.
 */
#include <gtest/gtest.h>

#include "platform/boot/script.h"
#include "platform/text/cp932.h"

namespace boot {
namespace {

TEST(ScriptArguments, QuotesBlanksAndComments) {
  // Inside quotes a doubled quote stands for one, so "say ""hi""" becomes say "hi". A # outside
  // quotes starts a comment even without a blank before it, inside them it is plain text. An empty
  // pair of quotes still counts as an argument, and backslashes are kept.
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"click 10 20", {"click", "10", "20"}},
      {"  \tmenu   \"File/Save As\"  ", {"menu", "File/Save As"}},
      {"type \"say \"\"hi\"\"\"", {"type", "say \"hi\""}},
      {"press \"#1\" # the first", {"press", "#1"}},
      {"idle#comment", {"idle"}},
      {"# only a comment", {}},
      {"type \"\"", {"type", ""}},
      {"drop 1 2 \"C:\\dir with blanks\\a.bmp\" b.bmp", {"drop", "1", "2", "C:\\dir with blanks\\a.bmp", "b.bmp"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    std::string error;
    ASSERT_TRUE(splitArguments(c.line, args, error)) << c.line << ": " << error;
    EXPECT_EQ(args, c.args) << c.line;
  }
}

TEST(ScriptParser, StepsKeepTheirLinesAndArguments) {
  // This file's literals are CP932; scripts are UTF-8.
  ParsedScript s = parseScript(text::toUtf8("# demo\r\n"
                                            "\n"
                                            "click 5 6\r\n"
                                            "drag 1 2 3 4\n"
                                            "key ctrl+n enter\n"
                                            "menu \"ファイル/開く\"\n"
                                            "screenshot out.png\n"
                                            "wait 60000"),
                               "demo.txt");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.steps.size(), 6u);
  EXPECT_EQ(s.steps[0].kind, StepKind::Click);
  EXPECT_EQ(s.steps[0].line, 3);
  EXPECT_EQ(s.steps[0].numbers, (std::vector<int>{5, 6}));
  EXPECT_EQ(s.steps[1].numbers, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.steps[2].texts, (std::vector<std::string>{"ctrl+n", "enter"}));
  // System text arrives in CP932; file names stay as written.
  EXPECT_EQ(s.steps[3].texts[0], "ファイル/開く");
  // The bytes spell the same caption in UTF-8, so this check holds without relying on how the
  // literal above was encoded.
  EXPECT_EQ(s.steps[3].texts[0],
            text::fromUtf8("\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB/\xE9\x96\x8B\xE3\x81\x8F"));
  EXPECT_EQ(s.steps[4].texts[0], "out.png");
  EXPECT_EQ(s.steps[5].kind, StepKind::Wait);
  EXPECT_EQ(s.steps[5].line, 8);
}

TEST(ScriptParser, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"idle\nfly 1 2\n", "s.txt:2: unknown step \"fly\""},
      {"idle\n\nclick 1\n", "s.txt:3: click wants X Y, got 1 argument"},
      {"move -1 5", "s.txt:1: move: \"-1\" is not a screen coordinate"},
      {"wait soon", "s.txt:1: wait: \"soon\" is not a number of milliseconds"},
      {"type \"open", "s.txt:1: a quote is not closed"},
      {"press \"OK\"x", "s.txt:1: a blank must follow the closing quote"},
      {"key ctrl+q+z", "s.txt:1: key: unknown key \"ctrl+q+z\""},
      {"key", "s.txt:1: key wants at least one key"},
      {"drop 1 2", "s.txt:1: drop wants X Y and at least one path"},
      {"menu File Open", "s.txt:1: menu wants one text (quote it when it holds blanks), got 2 arguments"},
      {"start now", "s.txt:1: start wants no arguments, got 1 argument"},
      {"type \"\xF0\x9F\x98\x80\"", "s.txt:1: type: \"\xF0\x9F\x98\x80\" has characters the system cannot hold"},
  };
  for (const Case& c : cases) {
    ParsedScript s = parseScript(c.source, "s.txt");
    EXPECT_EQ(s.error, c.error) << c.source;
    // Good lines before the mistake are not returned either: "idle" ahead of "fly 1 2" still gives
    // no steps, so a faulty script cannot run halfway.
    EXPECT_TRUE(s.steps.empty());
  }
}

}  // namespace
}  // namespace boot
