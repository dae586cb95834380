/*
 * Checks TextOut and ExtTextOut by the pixels they leave: the extent of the cell, the colours
 * used, clipping, alignment, pen movement and decoration lines. Most tests set an opaque
 * background, which shows the whole cell, or count ink and background pixels. Drawing state is set
 * partly through the API and partly straight in the device context's state. The surface is
 * repainted with paper between draws that are judged separately.
 */
#include "platform/gdi/fonts/tests/text_fixture.h"
#include "platform/gdi/gdi.h"

namespace gdi::fonts::testing {
namespace {

using TextOutTest = TextTest;

TEST_F(TextOutTest, TransparentLeavesTheCellOpaqueFillsIt) {
  const SIZE size = extent("Group 壁紙");
  textOut(10, 5, "Group 壁紙");
  // In the transparent mode no background pixel may appear; the ink merely has to lie within the
  // text's width.
  EXPECT_EQ(count(kBack), 0);
  const RECT ink = boundsOfAllBut(kPaper);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + size.cx);

  std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
  dc().state.bkMode = OPAQUE;
  textOut(10, 5, "Group 壁紙");
  EXPECT_EQ(boundsOfAllBut(kPaper), rect(10, 5, 10 + size.cx, 5 + size.cy));
  // Ink and background together fill the cell exactly, which leaves no room for a third colour.
  EXPECT_EQ(count(kBack) + count(kInk), size.cx * size.cy);
}

TEST_F(TextOutTest, PixelsArePureForegroundOrBackground) {
  for (const char* face : {"標準明朝", "Times New Roman", "System"}) {
    for (double points : {9.0, 12.0}) {
      std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
      useFont(face, points);
      textOut(2, 2, "Wallpaper 壁紙を貼り付けます");
      const int ink = count(kInk);
      EXPECT_GT(ink, 50) << face << " " << points;
      // Ink and paper must account for the whole surface, so a single antialiased pixel would fail
      // this. The ink minimum above keeps blank output from passing.
      EXPECT_EQ(ink + count(kPaper), kWidth * kHeight) << face << " " << points;
    }
  }
}

TEST_F(TextOutTest, DcClipIsHonoured) {
  closeDC(hdc);
  // Visible: two boxes, as a window partly covered by another.
  Region visible(0, 0, 20, kHeight);
  visible.unite(rect(40, 0, 60, kHeight));
  // The origin moves text drawn at (0, 0) to (5, 3), while the visible boxes stay in surface
  // coordinates.
  hdc = openDisplayDC(POINT{5, 3}, visible);
  dc().state.textColor = toColorref(kInk);
  dc().state.bkColor = toColorref(kBack);
  dc().state.bkMode = OPAQUE;
  textOut(0, 0, "ABCDEFGHIJKLMN");
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool painted = surface().at(x, y) != kPaper;
      // The 16-row cell covers rows 3 to 18 from x = 5; of it, columns 5 to 19 and 40 to 59 are
      // visible. The text is long enough to reach past the second box.
      const bool allowed = (x < 20 || (x >= 40 && x < 60)) && y >= 3 && y < 3 + 16 && x >= 5;
      ASSERT_EQ(painted, allowed) << x << "," << y;
    }
  }
  EXPECT_FALSE(Screen::system().takeDirty() == RECT{});
}

TEST_F(TextOutTest, AlignmentMovesTheCell) {
  dc().state.bkMode = OPAQUE;
  const SIZE size = extent("Tessivo");
  const TEXTMETRIC tm = metrics();
  struct Case {
    UINT align;
    RECT cell;
  };
  // The point (100, 40) is the cell's corner, or its middle on the baseline. Halving rounds down,
  // so a width of 57 would run from 72 to 129, with the odd column on the right.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, rect(100, 40, 100 + size.cx, 40 + size.cy)},
      {TA_RIGHT | TA_BOTTOM, rect(100 - size.cx, 40 - size.cy, 100, 40)},
      {TA_CENTER | TA_BASELINE,
       rect(100 - size.cx / 2, 40 - tm.tmAscent, 100 - size.cx / 2 + size.cx, 40 + tm.tmDescent)},
  };
  for (const Case& c : cases) {
    std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
    SetTextAlign(hdc, c.align);
    textOut(100, 40, "Tessivo");
    EXPECT_EQ(boundsOfAllBut(kPaper), c.cell) << c.align;
  }
  EXPECT_EQ(GetTextAlign(hdc), TA_CENTER | TA_BASELINE);
}

TEST_F(TextOutTest, UpdateCpAdvancesThePen) {
  SetTextAlign(hdc, TA_UPDATECP);
  // With TA_UPDATECP the pen position replaces the coordinates passed, so the 100s below must have
  // no effect. The second call starts where the first left the pen.
  dc().state.penPos = POINT{4, 2};
  textOut(100, 100, "ab");
  textOut(100, 100, "cd");
  EXPECT_EQ(dc().state.penPos.x, 4 + extent("abcd").cx);
  const RECT ink = boundsOfAllBut(kPaper);
  EXPECT_GE(ink.left, 4);
  EXPECT_LE(ink.right, 4 + extent("abcd").cx);
  EXPECT_LT(ink.bottom, 2 + 16 + 1);
}

TEST_F(TextOutTest, ExtTextOutFillsAndClipsToItsRectangle) {
  const RECT box = rect(20, 10, 40, 30);
  // The text starts ten columns left of the box and two rows below its top. Clipping cuts the
  // columns outside, and the opaque option fills the rows the text does not reach, so all 400
  // pixels are ink or background.
  ExtTextOut(hdc, 10, 12, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWW", 6, nullptr);
  EXPECT_EQ(boundsOfAllBut(kPaper), box);
  EXPECT_GT(count(kInk), 0);
  EXPECT_EQ(count(kInk) + count(kBack), 20 * 20);

  std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
  // The two bytes of the first character advance 20 each, so "b" starts at 40 and its ink must end
  // by 48.
  const int dx[] = {20, 20, 0, 0};  // a double-byte character advances by both of its entries
  ExtTextOut(hdc, 0, 40, 0, nullptr, "あb", 3, dx);
  const RECT ink = boundsOfAllBut(kPaper);
  EXPECT_GE(ink.right, 40);
  EXPECT_LE(ink.right, 48);
}

TEST_F(TextOutTest, UnderlineAndStrikeOutSpanTheText) {
  useFont("System", 12, false, true);
  const SIZE size = extent("ab  cd");
  textOut(0, 0, "ab  cd");
  const int underlineRow = metrics().tmHeight - 1;
  // Each column is checked, including those under the two blanks, where the line must not break.
  for (int x = 0; x < size.cx; ++x) EXPECT_EQ(surface().at(x, underlineRow), kInk) << x;

  std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
  LOGFONT log = logFontForPoints("System", 12);
  log.lfStrikeOut = 1;
  selectInto(dc().state.font, CreateFontIndirect(&log));
  // Blanks have no ink of their own, so the bounds are those of the strike-out line, which must
  // lie above the baseline.
  textOut(0, 0, "    ");
  const RECT line = boundsOfAllBut(kPaper);
  EXPECT_EQ(line.left, 0);
  EXPECT_EQ(line.right, extent("    ").cx);
  EXPECT_GT(line.top, 2);
  EXPECT_LT(line.bottom, metrics().tmAscent);
}

TEST_F(TextOutTest, MemoryDcDrawsIntoItsBitmapOnly) {
  HDC memory = CreateCompatibleDC(hdc);
  HBITMAP bitmap = CreateCompatibleBitmap(hdc, 40, 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Taking the dirty rectangle first keeps earlier drawing out of the check after TextOut.
  Screen::system().takeDirty();
  TextOut(memory, 0, 0, "Ab", 2);
  EXPECT_EQ(count(kInk), 0);
  EXPECT_EQ(Screen::system().takeDirty(), RECT{});
  BitmapObject* pixels = Objects::system().find<BitmapObject>(bitmap);
  ASSERT_NE(pixels, nullptr);
  const auto& p = pixels->pixels.pixels;
  EXPECT_GT(std::count(p.begin(), p.end(), kInk), 10);
  // The bitmap is deselected before deletion, since GDI does not delete a bitmap still selected
  // into a device context.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST_F(TextOutTest, WidthScalesTheCharacters) {
  LOGFONT log = logFontForPoints("System", 12);
  // A width changes the horizontal size alone: four characters of 4 pixels measure 16, and the
  // cell stays 16 rows high.
  log.lfWidth = 4;
  selectInto(dc().state.font, CreateFontIndirect(&log));
  EXPECT_EQ(metrics().tmAveCharWidth, 4);
  EXPECT_EQ(metrics().tmHeight, 16);
  EXPECT_EQ(extent("abcd").cx, 16);
}

}  // namespace
}  // namespace gdi::fonts::testing
