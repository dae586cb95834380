/*
 * Checks the rules of the object table and of device contexts: what GetObject reports, when
 * selection blocks deletion, how save levels nest and how client coordinates map to the screen.
 * The fixture resets the table and the screen before each of its tests, so handle counts and the
 * 640 x 480 size start from a known state. Many checks depend on the calls before them, since
 * selecting, saving and deleting change the state that later lines read. The rectangle helpers at
 * the end need no fixture.
 */
#include <cstring>

#include "platform/kernel/system_info.h"

#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using ObjectsTest = GdiTest;

TEST_F(ObjectsTest, BitmapRecordIsFourteenBytesInTheOldLayout) {
  HBITMAP bitmap = CreateBitmap(33, 7, 1, 1, nullptr);
  std::uint8_t record[16];
  // The filler shows whether GetObject writes beyond the 14 bytes it reports.
  std::memset(record, 0xAA, sizeof record);
  ASSERT_EQ(GetObject(bitmap, 16, record), 14);
  // 33 one-bit pixels need three 16-bit words, hence 6 bytes per row; the last four bytes are the
  // null bits pointer.
  const std::uint8_t expected[14] = {0, 0, 33, 0, 7, 0, 6, 0, 1, 1, 0, 0, 0, 0};  // rows padded to 16 bits
  EXPECT_EQ(std::memcmp(record, expected, 14), 0);
  EXPECT_EQ(record[14], 0xAA);  // nothing written past the record
  BITMAP bm;
  // Four bytes cover bmType and bmWidth only, so no other field of bm may be read here.
  EXPECT_EQ(GetObject(bitmap, 4, &bm), 4);  // a short buffer gets a part
  EXPECT_EQ(bm.bmWidth, 33);

  HBITMAP colour = createBitmap(Surface(3, 2));
  GetObject(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  // Three 24-bit pixels take 9 bytes, rounded up to the even 10.
  EXPECT_EQ(bm.bmWidthBytes, 10);

  // With a null buffer the call only tells the size needed.
  EXPECT_EQ(GetObject(CreatePen(PS_DOT, 2, RGB(1, 2, 3)), 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
  LOGPEN pen;
  GetObject(GetStockObject(BLACK_PEN), sizeof pen, &pen);
  EXPECT_EQ(pen.lopnStyle, PS_SOLID);
  LOGBRUSH brush;
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush), static_cast<int>(sizeof brush));
  EXPECT_EQ(brush.lbColor, RGB(0xC0, 0xC0, 0xC0));
  LOGFONT font;
  // 50 bytes are five 16-bit numbers, eight single bytes and a 32-byte face name.
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font), 50);
  EXPECT_STREQ(font.lfFaceName, "System");
  EXPECT_EQ(fontLog(GetStockObject(SYSTEM_FONT))->lfCharSet, SHIFTJIS_CHARSET);
}

TEST_F(ObjectsTest, SelectReturnsThePreviousObjectAndDeleteRespectsSelections) {
  HDC dc = CreateCompatibleDC(0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(red));  // still selected
  // Selecting another brush is what frees red for deletion.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), red);
  EXPECT_TRUE(DeleteObject(red));

  // Stock objects and DCs are not objects DeleteObject removes.
  EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_FALSE(DeleteObject(dc));
  EXPECT_NE(GetStockObject(SYSTEM_FONT), 0);
  EXPECT_EQ(GetStockObject(9), 0);

  // The handle is stale now: it finds nothing and is not handed out again at once.
  LOGBRUSH log;
  EXPECT_EQ(GetObject(red, sizeof log, &log), 0);
  EXPECT_EQ(SelectObject(dc, red), 0);
  EXPECT_FALSE(DeleteObject(red));
  // A brush made right after the deletion must get a different handle, or old copies of red would
  // silently name the new one.
  EXPECT_NE(CreateSolidBrush(0), red);
  // A handle of one kind does not pass for another.
  EXPECT_EQ(SelectObject(red, GetStockObject(BLACK_PEN)), 0);
}

TEST_F(ObjectsTest, MemoryDCStartsMonochromeAndHoldsABitmapAtATime) {
  HDC first = CreateCompatibleDC(0);
  EXPECT_TRUE(findDC(first)->monochrome());
  EXPECT_EQ(surfaceOf(first).width, 1);
  // Bitmaps compatible with a fresh memory DC are monochrome.
  BITMAP bm;
  // This bitmap and the one made for the window below are never deleted; they are the two that
  // liveCount finds at the end.
  GetObject(CreateCompatibleBitmap(first, 8, 8), sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HDC window = screenDC();
  GetObject(CreateCompatibleBitmap(window, 8, 8), sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 24);

  HBITMAP bitmap = CreateCompatibleBitmap(window, 4, 4);
  HGDIOBJ original = SelectObject(first, bitmap);
  // A memory DC with nothing selected holds the shared default bitmap, which the second DC hands
  // back below as well.
  EXPECT_EQ(original, Objects::system().defaultBitmap());
  EXPECT_FALSE(findDC(first)->monochrome());
  HDC second = CreateCompatibleDC(first);
  EXPECT_EQ(SelectObject(second, bitmap), 0);  // already in the first DC
  EXPECT_EQ(SelectObject(window, bitmap), 0);  // display DCs hold no bitmap
  // Deleting the DC releases its bitmap, so the second DC can now select it.
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_EQ(SelectObject(second, bitmap), original);
  // DeleteDC refuses a display DC; closeDC is the call that ends one.
  EXPECT_FALSE(DeleteDC(window));
  closeDC(window);
  DeleteDC(second);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(Objects::system().liveCount(), 2u);  // the two compatible bitmaps left undeleted
}

TEST_F(ObjectsTest, SaveAndRestoreDC) {
  HDC dc = CreateCompatibleDC(0);
  SetTextColor(dc, RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  SelectObject(dc, pen);
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(4, 5, 6));
  SelectObject(dc, GetStockObject(WHITE_PEN));
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  // Restoring level 1 also discards level 2, so the next SaveDC returns 1 again.
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  // The clip was set after the first save, so restoring removes it altogether.
  EXPECT_FALSE(findDC(dc)->state.clip.has_value());
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_FALSE(RestoreDC(dc, 1));  // that level is gone
  EXPECT_EQ(SaveDC(dc), 1);
  // A saved object deleted meanwhile comes back as the default.
  HBRUSH brush = CreateSolidBrush(0);
  SelectObject(dc, brush);
  SaveDC(dc);
  // Once deselected, the brush can be deleted even though the saved level still names it.
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  DeleteObject(brush);
  // A negative level counts back from the latest save, so -1 undoes the last SaveDC.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(findDC(dc)->state.brush, GetStockObject(WHITE_BRUSH));
}

TEST_F(ObjectsTest, DeviceCapsAndDCSetters) {
  // The DC is opened before the resize: its caps follow the new screen while its visible region
  // keeps the old size.
  HDC dc = screenDC();
  Screen::system().resize(800, 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL), 24);
  EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // An unknown mode returns 0 and leaves the current one in place.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 1, 1)), RGB(255, 255, 255));
  EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(SetBrushOrg(dc, 3, 4), 0u);
  // The previous origin comes back packed, with x in the low word and y in the high word.
  EXPECT_EQ(SetBrushOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(3, 4)));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 640, 480}));  // the DC's visible region was the old screen
}

TEST_F(ObjectsTest, DisplayDCClipBoxIsInClientCoordinates) {
  Region visible(50, 40, 150, 90);
  // Removes the top ten rows from x = 60 rightwards, leaving an L shape whose bounds are still the
  // full 100 x 50.
  visible.subtract(Region(60, 40, 150, 50));
  HDC dc = openDisplayDC(POINT{50, 40}, visible);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 100, 50}));
  EXPECT_EQ(GetDCOrg(dc), static_cast<DWORD>(MAKELONG(50, 40)));
  // Client (20, 5) is screen (70, 45), inside the removed strip; (5, 5) is (55, 45), which is
  // visible.
  EXPECT_EQ(SetPixel(dc, 20, 5, RGB(255, 0, 0)), 0xFFFFFFFFu);  // hidden part
  EXPECT_EQ(SetPixel(dc, 5, 5, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(screen().at(55, 45), 0xFF0000u);
}

TEST_F(ObjectsTest, FreeResourcesFallAsObjectsAreMade) {
  const UINT fresh = GetFreeSystemResources(GFSR_GDIRESOURCES);
  EXPECT_GT(fresh, 90);
  std::vector<HDC> dcs;
  for (int i = 0; i < 100; ++i) dcs.push_back(CreateCompatibleDC(0));
  const UINT busy = GetFreeSystemResources(GFSR_GDIRESOURCES);
  EXPECT_LT(busy, fresh - 30);
  for (HDC dc : dcs) DeleteDC(dc);
  // Deleting the DCs must give back all they took, so a leak in DeleteDC shows up here.
  EXPECT_EQ(GetFreeSystemResources(GFSR_GDIRESOURCES), fresh);
}

TEST(RectHelpers, ArithmeticAndPredicates) {
  RECT r;
  SetRect(&r, 10, 10, 20, 30);
  InflateRect(&r, -3, 2);
  EXPECT_EQ(r, (RECT{13, 8, 17, 32}));
  OffsetRect(&r, -13, 2);
  EXPECT_EQ(r, (RECT{0, 10, 4, 34}));
  EXPECT_TRUE(PtInRect(&r, POINT{0, 10}));
  EXPECT_FALSE(PtInRect(&r, POINT{4, 10}));  // right edge excluded

  RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, c{20, 20, 30, 30}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out, (RECT{5, 5, 10, 10}));
  // Without a common area the result is FALSE and the output is made empty rather than left as it
  // was.
  EXPECT_FALSE(IntersectRect(&out, &a, &c));
  EXPECT_TRUE(IsRectEmpty(&out));
  RECT empty{};
  EXPECT_TRUE(UnionRect(&out, &a, &empty));
  EXPECT_EQ(out, a);
  UnionRect(&out, &a, &c);
  EXPECT_EQ(out, (RECT{0, 0, 30, 30}));
  SetRectEmpty(&out);
  CopyRect(&out, &b);
  EXPECT_TRUE(EqualRect(&out, &b));
  // A width of zero is enough to be empty, though the height is 4.
  RECT inverted{5, 5, 5, 9};
  EXPECT_TRUE(IsRectEmpty(&inverted));
}

}  // namespace
}  // namespace gdi::testing
