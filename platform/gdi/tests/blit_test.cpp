#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using BlitTest = GdiTest;

constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;
const std::vector<std::pair<std::uint32_t, char>> kLegend = {{R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}, {K, 'K'}};

// A 2 x 2 picture: R G / B W.
HDC quad(HDC dc) {
  Surface& s = findDC(dc)->surface();
  s.at(0, 0) = R;
  s.at(1, 0) = G;
  s.at(0, 1) = B;
  s.at(1, 1) = W;
  return dc;
}

TEST_F(BlitTest, CopyIsClippedToTheVisibleRegionAndMarksItDirty) {
  HDC source = colourDC(8, 8, R);
  // The window's client area at (100, 50); only an L-shaped part is visible.
  Region visible(100, 50, 104, 54);
  visible.subtract(Region(102, 50, 104, 52));
  HDC window = openDisplayDC(POINT{100, 50}, visible);
  Screen::system().takeDirty();
  EXPECT_TRUE(BitBlt(window, -2, -2, 8, 8, source, 0, 0, SRCCOPY));
  EXPECT_EQ(picture(screen(), kLegend, RECT{99, 49, 105, 55}),
            (std::vector<std::string>{"KKKKKK", "KRRKKK", "KRRKKK", "KRRRRK", "KRRRRK", "KKKKKK"}));
  EXPECT_EQ(Screen::system().takeDirty(), (RECT{100, 50, 104, 54}));
  // Moving the DC moves where it draws.
  setDisplayDC(window, POINT{0, 0}, Region(0, 0, 1, 1));
  BitBlt(window, 0, 0, 8, 8, source, 0, 0, SRCCOPY);
  EXPECT_EQ(screen().at(0, 0), R);
  EXPECT_EQ(screen().at(1, 0), K);
  closeDC(window);
  EXPECT_EQ(findDC(window), nullptr);
}

TEST_F(BlitTest, MemoryDestinationClipsToItsBitmapAndSourceEdges) {
  HDC source = quad(colourDC(2, 2));
  HDC dest = colourDC(3, 3, K);
  EXPECT_TRUE(BitBlt(dest, 1, 1, 5, 5, source, 0, 0, SRCCOPY));
  // Beyond the source's pixels the destination stays as it was.
  EXPECT_EQ(picture(surfaceOf(dest), kLegend, RECT{0, 0, 3, 3}), (std::vector<std::string>{"KKK", "KRG", "KBW"}));
}

TEST_F(BlitTest, StretchNearestNeighbour) {
  HDC source = quad(colourDC(2, 2));
  HDC big = colourDC(4, 4, K);
  StretchBlt(big, 0, 0, 4, 4, source, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(picture(surfaceOf(big), kLegend, RECT{0, 0, 4, 4}),
            (std::vector<std::string>{"RRGG", "RRGG", "BBWW", "BBWW"}));

  HDC small = colourDC(2, 2, K);
  StretchBlt(small, 0, 0, 2, 2, big, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(picture(surfaceOf(small), kLegend, RECT{0, 0, 2, 2}), (std::vector<std::string>{"RG", "BW"}));

  // Odd ratios: 2 -> 3 columns, 2 -> 1 row.
  HDC odd = colourDC(3, 1, K);
  StretchBlt(odd, 0, 0, 3, 1, source, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(picture(surfaceOf(odd), kLegend, RECT{0, 0, 3, 1}), (std::vector<std::string>{"RRG"}));

  // A negative destination width mirrors.
  HDC mirrored = colourDC(2, 2, K);
  StretchBlt(mirrored, 2, 0, -2, 2, source, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(picture(surfaceOf(mirrored), kLegend, RECT{0, 0, 2, 2}), (std::vector<std::string>{"GR", "WB"}));
  SetStretchBltMode(mirrored, COLORONCOLOR);
  EXPECT_EQ(GetStretchBltMode(mirrored), COLORONCOLOR);
}

TEST_F(BlitTest, MonochromeAndColourConvertThroughTheDCColours) {
  HDC mono = monoDC({"#.", ".#"});
  HDC colour = colourDC(2, 2, K);
  SetTextColor(colour, toColorref(R));
  SetBkColor(colour, toColorref(G));
  BitBlt(colour, 0, 0, 2, 2, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(picture(surfaceOf(colour), kLegend, RECT{0, 0, 2, 2}), (std::vector<std::string>{"RG", "GR"}));

  // Colour to monochrome: the source's background colour turns white.
  SetBkColor(colour, toColorref(R));
  HDC mask = monoDC({"..", ".."});
  BitBlt(mask, 0, 0, 2, 2, colour, 0, 0, SRCCOPY);
  EXPECT_EQ(picture(surfaceOf(mask), kLegend, RECT{0, 0, 2, 2}), (std::vector<std::string>{"WK", "KW"}));
}

TEST_F(BlitTest, OverlappingCopyOnOneSurfaceReadsTheOldPixels) {
  HDC dc = colourDC(4, 1, K);
  Surface& s = surfaceOf(dc);
  s.at(0, 0) = R;
  s.at(1, 0) = G;
  s.at(2, 0) = B;
  BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(picture(s, kLegend, RECT{0, 0, 4, 1}), (std::vector<std::string>{"RRGB"}));
}

TEST_F(BlitTest, PatBltWithSolidHatchedAndPatternBrushes) {
  HDC dc = colourDC(8, 8, K);
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  PatBlt(dc, 1, 1, 2, 2, PATCOPY);
  EXPECT_EQ(pixel(dc, 1, 1), 0xC0C0C0u);
  EXPECT_EQ(pixel(dc, 3, 3), K);

  // A hatch draws its lines in the brush colour, its gaps in the background
  // colour, or not at all when the background mode is transparent.
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, toColorref(R));
  HGDIOBJ old = SelectObject(dc, hatch);
  EXPECT_EQ(old, GetStockObject(LTGRAY_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  PatBlt(dc, 0, 0, 8, 1, PATCOPY);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 8, 1}), (std::vector<std::string>{"KKKKKKKR"}));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, toColorref(B));
  PatBlt(dc, 0, 0, 8, 1, PATCOPY);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 0, 8, 1}), (std::vector<std::string>{"BBBBBBBR"}));

  // A monochrome pattern takes text colour for black, background for white;
  // a 2 x 2 bitmap repeats over the 8 x 8 cell.
  HBITMAP checker = CreateBitmap(2, 2, 1, 1, nullptr);
  HDC holder = CreateCompatibleDC(0);
  SelectObject(holder, checker);
  SetPixel(holder, 1, 0, RGB(255, 255, 255));
  SetPixel(holder, 0, 1, RGB(255, 255, 255));
  DeleteDC(holder);
  HBRUSH pattern = CreatePatternBrush(checker);
  SelectObject(dc, pattern);
  SetTextColor(dc, toColorref(G));
  PatBlt(dc, 0, 2, 4, 2, PATCOPY);
  EXPECT_EQ(picture(surfaceOf(dc), kLegend, RECT{0, 2, 4, 4}), (std::vector<std::string>{"GBGB", "BGBG"}));
  // A null brush paints nothing.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  PatBlt(dc, 0, 2, 4, 2, PATCOPY);
  EXPECT_EQ(pixel(dc, 0, 2), G);
}

// The pressed look of a picture button: invert the inside of the bitmap,
// copy it to the screen stretched, invert it back.
TEST_F(BlitTest, PressedLookInvertsInsideAOnePixelFrame) {
  Surface picturePixels(4, 4, R);
  HBITMAP bitmap = createBitmap(picturePixels);
  BITMAP bm;
  ASSERT_EQ(GetObject(bitmap, 14, &bm), 14);
  HDC window = screenDC();
  HDC memory = CreateCompatibleDC(window);
  SelectObject(memory, bitmap);
  PatBlt(memory, 1, 1, bm.bmWidth - 2, bm.bmHeight - 2, DSTINVERT);
  StretchBlt(window, 0, 0, 8, 8, memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  PatBlt(memory, 1, 1, bm.bmWidth - 2, bm.bmHeight - 2, DSTINVERT);
  DeleteDC(memory);

  const std::vector<std::pair<std::uint32_t, char>> legend = {{R, 'R'}, {~R & 0xFFFFFF, 'c'}};
  EXPECT_EQ(picture(screen(), legend, RECT{0, 0, 8, 8}),
            (std::vector<std::string>{"RRRRRRRR", "RRRRRRRR", "RRccccRR", "RRccccRR", "RRccccRR", "RRccccRR",
                                      "RRRRRRRR", "RRRRRRRR"}));
  EXPECT_EQ(Objects::system().find<BitmapObject>(bitmap)->pixels.pixels, picturePixels.pixels);
  // The bitmap came free with the DC and can be deleted.
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
}  // namespace gdi::testing
