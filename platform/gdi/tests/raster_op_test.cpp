#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using RasterOpTest = GdiTest;

// Each operation on a 1 x 1 destination with a known pattern, source and
// destination; the expected value is the operation's boolean formula.
TEST_F(RasterOpTest, EveryNamedOperationOnOnePixel) {
  constexpr std::uint32_t P = 0x00F0F0, S = 0x0FCC33, D = 0xAA55AA;
  constexpr std::uint32_t M = 0xFFFFFF;
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t expected;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & (~D & M)},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & M},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | D) & M},
      {"MERGECOPY", MERGECOPY, P & S},
      {"MERGEPAINT", MERGEPAINT, (~S & M) | D},
      {"PATCOPY", PATCOPY, P},
      {"PATPAINT", PATPAINT, P | (~S & M) | D},
      {"PATINVERT", PATINVERT, P ^ D},
      {"DSTINVERT", DSTINVERT, ~D & M},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, M},
      // Unnamed codes come from the same table: D xor (S and (P xor D)).
      {"0xE2", 0x00E20746, (S & P) | (~S & D & M)},
  };
  HDC source = colourDC(1, 1, S);
  HBRUSH brush = CreateSolidBrush(toColorref(P));
  for (const Case& c : cases) {
    HDC dest = colourDC(1, 1, D);
    SelectObject(dest, brush);
    EXPECT_TRUE(BitBlt(dest, 0, 0, 1, 1, source, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(pixel(dest, 0, 0), c.expected) << c.name;
  }
}

TEST_F(RasterOpTest, PatBltRefusesOperationsThatNeedASource) {
  HDC dest = colourDC(2, 2, 0x123456);
  EXPECT_FALSE(PatBlt(dest, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(pixel(dest, 0, 0), 0x123456u);
  EXPECT_TRUE(PatBlt(dest, 0, 0, 2, 2, DSTINVERT));
  EXPECT_EQ(pixel(dest, 1, 1), 0xEDCBA9u);
}

// A pen's binary operation: R2_XORPEN twice restores, R2_NOT ignores the pen.
TEST_F(RasterOpTest, PenBinaryOperations) {
  HDC dc = colourDC(4, 1, 0x0000FF);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0, 0));
  SelectObject(dc, pen);
  SetROP2(dc, R2_XORPEN);
  MoveTo(dc, 0, 0);
  LineTo(dc, 4, 0);
  EXPECT_EQ(pixel(dc, 2, 0), 0xFF00FFu);
  MoveTo(dc, 0, 0);
  LineTo(dc, 4, 0);
  EXPECT_EQ(pixel(dc, 2, 0), 0x0000FFu);
  SetROP2(dc, R2_NOT);
  MoveTo(dc, 0, 0);
  LineTo(dc, 4, 0);
  EXPECT_EQ(pixel(dc, 3, 0), 0xFFFF00u);
}

}  // namespace
}  // namespace gdi::testing
