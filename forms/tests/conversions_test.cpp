/*
 * Checks Basic-style conversions, string functions and error trapping by calling them directly,
 * with no window or drive set up. Failures come out as RuntimeError and are told apart by number,
 * 6 for overflow and 13 for a type mismatch. Only the error trapping test touches shared state,
 * the record behind Err(), and it clears that first.
 */
#include "forms/conversions.h"

#include <gtest/gtest.h>

#include "forms/runtime_error.h"

namespace forms {
namespace {

TEST(FormsVal, ReadsTheLeadingNumberOnly) {
  // Blanks inside a number are skipped, D marks an exponent as E does, and an E with no digits
  // after it is ignored. &HFFFF is read as a signed 16-bit value, hence -1.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},       {"abc", 0},        {"  12", 12},   {"1 2 3", 123}, {"2.5", 2.5},
      {"10分", 10},  {"-3.25x", -3.25}, {"1.5.2", 1.5}, {"1e3", 1000},  {"2D2", 200},
      {"&HFF", 255}, {"&HFFFF", -1},    {"&O17", 15},   {"3E", 3},      {".5", 0.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(FormsCInt, RoundsHalvesToEvenAndChecksRange) {
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CInt(1.5), 2);
  EXPECT_EQ(CInt(-2.5), -2);
  EXPECT_EQ(CInt(2.51), 3);
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(" 12 "), 12);
  try {
    // Rounding comes before the range check: 32767.5 goes to the even 32768, one past the largest
    // Integer.
    CInt(32767.5);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
  try {
    CInt("12a");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.text(), "型が一致しません。");
  }
}

TEST(FormsStr, NonNegativeNumbersGetALeadingBlank) {
  EXPECT_EQ(Str(5), " 5");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-5), "-5");
  EXPECT_EQ(Str(2.5), " 2.5");
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(1e20), " 1E+20");
}

TEST(FormsFormat, GroupsThousandsAndRounds) {
  EXPECT_EQ(Format(1234567, "#,#"), "1,234,567");
  EXPECT_EQ(Format(999, "#,#"), "999");
  EXPECT_EQ(Format(1000, "#,#"), "1,000");
  EXPECT_EQ(Format(1234567, "#"), "1234567");
  // Format rounds this half up to 3, where CInt(2.5) goes to the even 2.
  EXPECT_EQ(Format(2.5, "#"), "3");
  EXPECT_EQ(Format(-1234, "#,#"), "-1,234");
  // A # shows no digit for zero, so nothing is left.
  EXPECT_EQ(Format(0, "#,#"), "");
}

TEST(FormsStrings, CountCharactersNotBytes) {
  const std::string s = "表示ソフト";  // trail bytes 0x5C in 表 and ソ
  EXPECT_EQ(Len(s), 5);
  EXPECT_EQ(Left(s, 2), "表示");
  EXPECT_EQ(Right(s, 3), "ソフト");
  EXPECT_EQ(Mid(s, 3, 1), "ソ");
  EXPECT_EQ(Mid(s, 4), "フト");
  EXPECT_EQ(InStr(s, "ソ"), 3);
  EXPECT_EQ(InStr("ソ\\", "\\"), 2);  // the trail byte of ソ is not a backslash
  EXPECT_EQ(InStr(4, "abcabc", "bc"), 5);
  EXPECT_EQ(InStr("abc", "x"), 0);
  EXPECT_EQ(InStr(2, "abc", ""), 2);
  EXPECT_EQ(UCase("abcｱ表"), "ABCｱ表");
  EXPECT_EQ(LCase("C:\\表\\ABC"), "c:\\表\\abc");
  EXPECT_EQ(Trim("  a b  "), "a b");
  // Codes are signed 16-bit values, so 0x82A0 comes back as -32096.
  EXPECT_EQ(Asc("あ"), 0x82A0 - 0x10000);
  EXPECT_EQ(Chr(0x82A0), "あ");
  EXPECT_THROW(Mid(s, 0), RuntimeError);
}

TEST(FormsErrorTrapping, ResumeNextRecordsAndGoesOn) {
  Err().Clear();
  int reached = 0;
  EXPECT_FALSE(resumeNext([] { CInt(1e9); }));
  ++reached;
  EXPECT_EQ(Err().Number, 6);
  EXPECT_EQ(Err().Description, "オーバーフローしました。");
  EXPECT_TRUE(resumeNext([] { CInt(1.0); }));
  EXPECT_EQ(reached, 1);

  int handled = 0;
  bool after = false;
  EXPECT_FALSE(onError(
      [&] {
        // NotReady becomes error 71, and the throw skips the next line.
        raiseIfFailed(kernel::DosError::NotReady);
        after = true;
      },
      [&](const RuntimeError& e) { handled = e.number(); }));
  EXPECT_FALSE(after);
  EXPECT_EQ(handled, 71);
  EXPECT_EQ(Err().Description, "ディスクの準備ができていません。");
  EXPECT_EQ(RuntimeError(380).text(), "プロパティの値が不正です。");
}

}  // namespace
}  // namespace forms
