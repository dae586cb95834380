/*
 * Checks DrawText both by measuring and by drawing. Measuring cases use DT_CALCRECT and compare
 * the returned rectangle with text extents; drawing cases inspect the pixels left on the surface.
 * Tests that draw more than once repaint the surface with the paper colour in between, so that
 * bounds and differences belong to a single call.
 */
#include "platform/gdi/fonts/tests/text_fixture.h"

namespace gdi::fonts::testing {
namespace {

class DrawTextTest : public TextTest {
 protected:
  int draw(std::string_view s, RECT r, UINT format) {
    return DrawText(hdc, s.data(), static_cast<int>(s.size()), &r, format);
  }

  // Works on a copy of the rectangle, which DrawText changes, so one area can serve several
  // measurements.
  RECT calc(std::string_view s, RECT r, UINT format) {
    DrawText(hdc, s.data(), static_cast<int>(s.size()), &r, format | DT_CALCRECT);
    return r;
  }
};

TEST_F(DrawTextTest, PrefixIsHiddenAndUnderlinesTheNextCharacter) {
  const RECT area = rect(0, 0, 200, 40);
  EXPECT_EQ(calc("&File", area, DT_SINGLELINE).right, extent("File").cx);
  // A doubled prefix shows one ampersand, while DT_NOPREFIX below keeps the character as it is.
  EXPECT_EQ(calc("A&&B", area, DT_SINGLELINE).right, extent("A&B").cx);
  EXPECT_EQ(calc("&File", area, DT_SINGLELINE | DT_NOPREFIX).right, extent("&File").cx);
  EXPECT_EQ(calc("(&N&ｸ)", area, DT_SINGLELINE).right, extent("(Nｸ)").cx);

  draw("File", area, DT_SINGLELINE);
  // A copy is needed, as the same surface is repainted for the text with the prefix.
  const std::vector<std::uint32_t> plain = surface().pixels;
  std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
  draw("Fi&le", area, DT_SINGLELINE);
  // Only the underline under "l" differs, in the bottom rows of the cell.
  const int lFrom = extent("Fi").cx;
  const int lTo = extent("Fil").cx;
  int added = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
      if (surface().pixels[i] == plain[i]) continue;
      EXPECT_EQ(surface().pixels[i], kInk);
      EXPECT_TRUE(x >= lFrom && x < lTo && y >= metrics().tmAscent && y < metrics().tmHeight) << x << "," << y;
      ++added;
    }
  }
  // Without this the loop would also pass if no underline were drawn at all.
  EXPECT_GT(added, 0);
}

TEST_F(DrawTextTest, AlignmentInTheRectangle) {
  // The opaque background makes the whole cell visible, so its bounds can be compared exactly and
  // not just the ink's.
  dc().state.bkMode = OPAQUE;
  const SIZE size = extent("Tessivo");
  const RECT box = rect(20, 10, 220, 70);
  struct Case {
    UINT format;
    RECT cell;
  };
  // 240 and 80 are the sums of the box's opposite edges: a text of 56 by 16 would be centred at x
  // = 92, y = 32.
  const Case cases[] = {
      {DT_SINGLELINE, rect(20, 10, 20 + size.cx, 10 + size.cy)},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER,
       rect((240 - size.cx) / 2, (80 - size.cy) / 2, (240 - size.cx) / 2 + size.cx, (80 - size.cy) / 2 + size.cy)},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, rect(220 - size.cx, 70 - size.cy, 220, 70)},
      {DT_VCENTER, rect(20, 10, 20 + size.cx, 10 + size.cy)},  // a multi-line format keeps to the top
  };
  for (const Case& c : cases) {
    std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
    EXPECT_EQ(draw("Tessivo", box, c.format), size.cy);
    EXPECT_EQ(boundsOfAllBut(kPaper), c.cell) << c.format;
  }
}

TEST_F(DrawTextTest, LineBreaking) {
  const int a = extent("a").cx;  // the system font is fixed pitch: every half-width character
  struct Case {
    const char* text;
    int width;
    UINT format;
    int lines;
    int widest;  // in half-width characters
  };
  // At 8 characters "aaa bbb" fits and "ccc" wraps, giving 2 lines with the widest 7. The nine
  // double-byte characters take 18 columns, so 6 a line make 3 lines. An expanded tab moves "b" to
  // column 8, hence 9; unexpanded it adds no width, hence 2. DT_SINGLELINE likewise gives the line
  // break no width.
  const Case cases[] = {
      {"aaa bbb ccc", 8 * a, DT_WORDBREAK, 2, 7},
      {"aaa bbb ccc", 20 * a, DT_WORDBREAK, 1, 11},
      {"aaa bbb ccc", 2 * a, DT_WORDBREAK, 3, 3},         // a word wider than the line overflows it
      {"aaa   bbb", 4 * a, DT_WORDBREAK, 2, 3},           // blanks at the break vanish
      {"壁紙を貼り付けます", 6 * a, DT_WORDBREAK, 3, 6},  // between double-byte characters
      {"表示 abc", 5 * a, DT_WORDBREAK, 2, 4},
      {"one\r\ntwo\nthree", 100 * a, 0, 3, 5},
      {"one\r\ntwo", 100 * a, DT_SINGLELINE, 1, 6},
      {"a\tb", 100 * a, DT_EXPANDTABS, 1, 9},
      {"a\tb", 100 * a, 0, 1, 2},
      {"", 100 * a, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The rectangle starts one pixel high, so the expected bottom can come only from the measured
    // lines.
    const RECT r = calc(c.text, rect(5, 5, 5 + c.width, 6), c.format);
    EXPECT_EQ(r.bottom - 5, c.lines * 16) << c.text;
    EXPECT_EQ(r.right - 5, c.widest * a) << c.text;
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 5);
  }
}

TEST_F(DrawTextTest, WrappedLinesAreCentredEachOnItsOwn) {
  dc().state.bkMode = OPAQUE;
  const int a = extent("a").cx;
  const int height = draw("aaaa bb", rect(0, 0, 6 * a, 80), DT_WORDBREAK | DT_CENTER);
  EXPECT_EQ(height, 32);
  // In six columns "aaaa" is centred over columns 1 to 4 and "bb" over 2 and 3; row 16 starts the
  // second line.
  EXPECT_EQ(boundsOfAllBut(kPaper), rect(a, 0, 5 * a, 32));
  EXPECT_EQ(surface().at(2 * a - 1, 16), kPaper);  // the second line is narrower
  EXPECT_NE(surface().at(2 * a, 16), kPaper);
}

TEST_F(DrawTextTest, ClippedToTheRectangleUnlessNoClip) {
  dc().state.bkMode = OPAQUE;
  // At 20 by 10 the box is smaller than the text both ways. Unclipped, the 16-row cell reaches
  // from 10 to 26.
  const RECT box = rect(10, 10, 30, 20);
  draw("WWWWWWWW", box, DT_SINGLELINE);
  EXPECT_EQ(boundsOfAllBut(kPaper), box);

  std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
  draw("WWWWWWWW", box, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(boundsOfAllBut(kPaper), rect(10, 10, 10 + extent("WWWWWWWW").cx, 26));
}

}  // namespace
}  // namespace gdi::fonts::testing
