#include "platform/kernel/dos_path.h"

#include <gtest/gtest.h>

namespace kernel {
namespace {

TEST(DosPath, ParsesTheForms) {
  struct Case {
    const char* path;
    char drive;
    bool rooted;
    std::vector<std::string> components;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\leaves.bmp", 'C', true, {"WINDOWS", "leaves.bmp"}},
      {"c:foo\\bar", 'C', false, {"foo", "bar"}},
      {"\\a\\\\b\\", 0, true, {"a", "b"}},
      {"a/b", 0, false, {"a", "b"}},
      {"..\\.\\x", 0, false, {"..", ".", "x"}},
      {"d:", 'D', false, {}},
      // Trail bytes 5C, 5D, 7C and 41 stay inside their characters.
      {"C:\\ソフト\\表\\貼.bmp", 'C', true, {"ソフト", "表", "貼.bmp"}},
      {"ゾ]\\ポ\\ア", 0, false, {"ゾ]", "ポ", "ア"}},
      // DOS drops blanks at the end of a name.
      {"  c:\\dir \\name.bmp  ", 'C', true, {"dir", "name.bmp"}},
      {"c:\\readme.\\x..", 'C', true, {"readme", "x"}},
      // Dots and blanks go as characters of their own, all of them at once, so
      // that the name printed parses as itself; a trail byte "." or " " stays.
      {"c:\\x. .\\y . \\z", 'C', true, {"x", "y", "z"}},
      {"c:\\a\x98.\\b\x98 .\\c", 'C', true, {"a\x98.", "b\x98 ", "c"}},
  };
  for (const Case& c : cases) {
    ParsedDosPath p;
    ASSERT_EQ(parseDosPath(c.path, p), DosError::None) << c.path;
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.rooted, c.rooted) << c.path;
    EXPECT_EQ(p.components, c.components) << c.path;
  }
}

TEST(DosPath, RejectsWhatDosCannotName) {
  for (const char* bad : {"", "   ", "1:\\x", "C:\\a|b", "C:\\a<b", "C:\\a\"b", "C:\\a:b", "C:\\a\x01", "C:\\...",
                          "C:\\. .\\x", "C:\\a*b", "C:\\?",
                          // Half a character at the end would take the next separator
                          // as its trail byte once the path is printed.
                          "C:\\a\x98"}) {
    ParsedDosPath p;
    EXPECT_EQ(parseDosPath(bad, p), DosError::InvalidName) << bad;
  }
  ParsedDosPath p;
  EXPECT_EQ(parseDosPath("C:\\dir\\*.bmp", p, true), DosError::None);
  EXPECT_EQ(parseDosPath("C:\\*\\x.bmp", p, true), DosError::InvalidName);
}

TEST(DosPath, DotDotStopsAtTheRoot) {
  const DosPath windows{'C', {"WINDOWS"}};
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"..\\..\\..\\etc", "C:\\etc"},
      {"\\..\\x\\..\\..\\y", "C:\\y"},
      {"system\\.\\..\\win.ini", "C:\\WINDOWS\\win.ini"},
      {".", "C:\\WINDOWS"},
      {"\\", "C:\\"},
      {"D:..", "D:\\"},
  };
  for (const Case& c : cases) {
    ParsedDosPath p;
    ASSERT_EQ(parseDosPath(c.path, p), DosError::None) << c.path;
    const DosPath current = p.drive && p.drive != 'C' ? DosPath{p.drive, {}} : windows;
    EXPECT_EQ(normalise(p, current).toString(), c.expected) << c.path;
  }
}

TEST(DosPath, ParsesAbsolutePathsOnly) {
  DosPath p;
  ASSERT_TRUE(parseAbsolute("c:\\a\\表", p));
  EXPECT_EQ(p, (DosPath{'C', {"a", "表"}}));
  EXPECT_EQ(p.parent().toString(), "C:\\a");
  EXPECT_FALSE(parseAbsolute("a\\b", p));
  EXPECT_FALSE(parseAbsolute("c:a", p));
}

}  // namespace
}  // namespace kernel
