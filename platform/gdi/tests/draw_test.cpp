/*
 * Draws on small memory bitmaps, and on the screen for the focus rectangle, then compares the
 * pixels with pictures written as one letter each. Rectangle, region, line and clipping calls are
 * checked this way, several of them along with their return values. Many steps draw over what
 * earlier ones left, so the order inside a test is part of what the pictures expect.
 */
#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using DrawTest = GdiTest;

constexpr std::uint32_t R = 0xFF0000, K = 0x000000, Y = 0xFFFF00, W = 0xFFFFFF;
const std::vector<std::pair<std::uint32_t, char>> kLegend = {{R, 'R'}, {K, '.'}, {Y, 'Y'}, {W, 'W'}};

TEST_F(DrawTest, FillFrameAndInvertRect) {
  HDC dc = colourDC(6, 5, K);
  HBRUSH red = CreateSolidBrush(toColorref(R));
  RECT r{1, 1, 5, 4};
  EXPECT_EQ(FrameRect(dc, &r, red), 1);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 5}),
            (std::vector<std::string>{"......", ".RRRR.", ".R..R.", ".RRRR.", "......"}));
  RECT inside{2, 2, 4, 3};
  // The two black pixels inside the frame turn white here, but the FillRect that follows covers
  // them; the inversion that lasts is the corner's.
  InvertRect(dc, &inside);
  FillRect(dc, &r, red);
  RECT corner{0, 0, 1, 1};
  InvertRect(dc, &corner);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 5}),
            (std::vector<std::string>{"W.....", ".RRRR.", ".RRRR.", ".RRRR.", "......"}));
  // Empty rectangles draw nothing.
  RECT empty{3, 3, 3, 9};
  EXPECT_EQ(FillRect(dc, &empty, red), 0);
}

TEST_F(DrawTest, FillRgnCoversExactlyTheRegion) {
  HDC dc = colourDC(6, 6, K);
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  // XOR drops the 2 x 2 square the two regions share, so (3, 3) is outside the result though the
  // box around it is still 6 x 6.
  EXPECT_EQ(CombineRgn(both, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_TRUE(FillRgn(dc, both, CreateSolidBrush(toColorref(Y))));
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 6}),
            (std::vector<std::string>{"YYYY..", "YYYY..", "YY..YY", "YY..YY", "..YYYY", "..YYYY"}));
  EXPECT_TRUE(PtInRegion(both, 0, 0));
  EXPECT_FALSE(PtInRegion(both, 3, 3));
  RECT box;
  EXPECT_EQ(GetRgnBox(both, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 6, 6}));
  // From here the same handle is the destination again and again. The overlap and the copy are
  // single rectangles, a minus itself is empty, and OR with no second region is an error.
  EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(both, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(both, a, 0, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(both, a));
  EXPECT_EQ(CombineRgn(both, a, 0, RGN_OR), ERROR);
}

TEST_F(DrawTest, FrameRgnFollowsTheRegionsEdges) {
  HDC dc = colourDC(6, 6, K);
  HRGN l = CreateRectRgn(0, 0, 6, 3);
  HRGN foot = CreateRectRgn(0, 3, 3, 6);
  CombineRgn(l, l, foot, RGN_OR);
  // The pixel at (2, 2) touches the outside only diagonally, at (3, 3), yet belongs to the frame.
  FrameRgn(dc, l, CreateSolidBrush(toColorref(R)), 1, 1);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 6}),
            (std::vector<std::string>{"RRRRRR", "R....R", "R.RRRR", "R.R...", "R.R...", "RRR..."}));
}

TEST_F(DrawTest, FocusRectIsDottedAndDrawingItTwiceRestores) {
  HDC window = openDisplayDC(POINT{11, 7}, Region(0, 0, 640, 480));
  HBRUSH red = CreateSolidBrush(toColorref(R));
  RECT area{0, 0, 7, 5};
  FillRect(window, &area, red);
  const Surface before = screen();
  RECT focus{1, 1, 6, 5};
  // The dots lie on frame pixels whose x + y is even. The window's origin adds 11 + 7 = 18, so the
  // parity is the same in window and screen coordinates.
  DrawFocusRect(window, &focus);
  const std::vector<std::pair<std::uint32_t, char>> legend = {{R, 'R'}, {~R & 0xFFFFFF, 'c'}};
  EXPECT_EQ(picture(screen(), legend, RECT{11, 7, 18, 12}),
            (std::vector<std::string>{"RRRRRRR", "RcRcRcR", "RRRRRRR", "RcRRRcR", "RRcRcRR"}));
  DrawFocusRect(window, &focus);
  EXPECT_EQ(screen().pixels, before.pixels);
}

TEST_F(DrawTest, LinesAndRectanglesWithPens) {
  HDC dc = colourDC(8, 6, K);
  SelectObject(dc, CreatePen(PS_SOLID, 1, toColorref(R)));
  EXPECT_EQ(MoveTo(dc, 0, 0), 0u);
  LineTo(dc, 4, 0);  // the end point is not drawn
  EXPECT_EQ(pixel(dc, 4, 0), K);
  // Starts at (4, 0), the end point the first line left out, so the corner is drawn now and (4, 3)
  // stays black.
  LineTo(dc, 4, 3);
  EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(4, 3)));
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 4}),
            (std::vector<std::string>{"RRRRR.", "....R.", "....R.", "......"}));

  HDC box = colourDC(6, 5, K);
  SelectObject(box, CreatePen(PS_SOLID, 1, toColorref(R)));
  SelectObject(box, CreateSolidBrush(toColorref(Y)));
  Rectangle(box, 0, 0, 5, 4);
  EXPECT_EQ(picture(surfaceOf(box), kLegend, RECT{0, 0, 6, 5}),
            (std::vector<std::string>{"RRRRR.", "RYYYR.", "RYYYR.", "RRRRR.", "......"}));
  // Without an outline the fill stops one pixel short.
  SelectObject(box, GetStockObject(NULL_PEN));
  SelectObject(box, GetStockObject(WHITE_BRUSH));
  Rectangle(box, 1, 1, 6, 5);
  EXPECT_EQ(picture(surfaceOf(box), kLegend, RECT{0, 0, 6, 5}),
            (std::vector<std::string>{"RRRRR.", "RWWWW.", "RWWWW.", "RWWWW.", "......"}));
}

TEST_F(DrawTest, DottedPenAndOpaqueGaps) {
  HDC dc = colourDC(12, 1, K);
  SelectObject(dc, CreatePen(PS_DOT, 1, toColorref(R)));
  SetBkMode(dc, TRANSPARENT);
  MoveTo(dc, 0, 0);
  LineTo(dc, 12, 0);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 12, 1}), (std::vector<std::string>{"RRR...RRR..."}));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, toColorref(Y));
  MoveTo(dc, 0, 0);
  // The pattern begins anew with this line, three pixels of pen and three of gap; the gaps now
  // take the background colour.
  LineTo(dc, 12, 0);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 12, 1}), (std::vector<std::string>{"RRRYYYRRRYYY"}));
}

TEST_F(DrawTest, ClipRegionOfTheDC) {
  HDC dc = colourDC(6, 1, K);
  HBRUSH red = CreateSolidBrush(toColorref(R));
  HRGN clip = CreateRectRgn(1, 0, 3, 1);
  EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
  // Columns 1 and 2 without column 2 leave only column 1.
  EXPECT_EQ(ExcludeClipRect(dc, 2, 0, 3, 1), SIMPLEREGION);
  RECT all{0, 0, 6, 1};
  FillRect(dc, &all, red);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 1}), (std::vector<std::string>{".R...."}));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{1, 0, 2, 1}));
  EXPECT_FALSE(PtVisible(dc, 2, 0));
  // A null region removes the clipping, so the next limit starts from the whole bitmap; columns 4
  // to 8 then end at its edge, column 5. Column 1 is still red from the first fill.
  SelectClipRgn(dc, 0);
  IntersectClipRect(dc, 4, 0, 9, 1);
  FillRect(dc, &all, red);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 6, 1}), (std::vector<std::string>{".R..RR"}));
  // The region object stays the caller's; the DC took a copy.
  EXPECT_TRUE(DeleteObject(clip));
}

}  // namespace
}  // namespace gdi::testing
