/*
 * Decodes the generated .bmp files through the GDI layer and checks each subject's table entries,
 * picture sizes, colour depth and a few facts about the pixels. The decode helper turns a table
 * entry into a grid of colours, so the comparisons work on what a host would see, not on file
 * bytes.
 */
#include "controls/toolbox/toolbox_bitmaps.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace toolbox {
namespace {

// Pixels run row by row from the top: in a picture 28 wide, at(3, 2) reads element 59. Coordinates
// aren't checked.
struct Decoded {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Decoded decode(const RESOURCEENTRY& e) {
  auto bitmap = gdi::loadBitmapMemory(std::span<const std::uint8_t>(e.bytes, e.size));
  EXPECT_TRUE(bitmap) << e.id;
  BITMAP bm;
  GetObject(bitmap.handle, sizeof bm, &bm);
  Decoded d{bm.bmWidth, bm.bmHeight, {}};
  HDC dc = CreateCompatibleDC(0);
  // The bitmap can be read only while selected into a memory DC; the old object goes back before
  // anything is deleted.
  HGDIOBJ old = SelectObject(dc, bitmap.handle);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) d.pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap.handle);
  return d;
}

// Columns of the picture's middle row that are the button face's grey.
int greyColumnsInTheMiddle(const Decoded& d) {
  int n = 0;
  // Skipping six columns at each side leaves out the grey button face around the picture: columns
  // 6 to 21 of 28.
  for (int x = 6; x < d.width - 6; ++x) n += d.at(x, d.height / 2) == RGB(192, 192, 192);
  return n;
}

TEST(ToolboxBitmaps, FourPicturesOfTheirSizesInSixteenColours) {
  gdi::Objects::system().reset();
  for (Subject s : {Subject::Landscape, Subject::LandscapeInThree, Subject::HookedWindow}) {
    ToolboxBitmaps bitmaps(s);
    const RESOURCEENTRY* t = bitmaps.table();
    const WORD ids[] = {8000, 8001, 8003, 8006};
    const int heights[] = {28, 28, 28, 22};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(t[i].type, RT_BITMAP);
      EXPECT_EQ(t[i].id, ids[i]);
      // 14 + 40 + 64 bytes of headers and palette make 118; stopping here also protects the read
      // of byte 28.
      ASSERT_GT(t[i].size, 118u);
      EXPECT_EQ(t[i].bytes[28], 4) << "bits per pixel";
      Decoded d = decode(t[i]);
      EXPECT_EQ(d.width, 28);
      EXPECT_EQ(d.height, heights[i]);
    }
    EXPECT_EQ(t[4].type, 0);
    // Pressed differs from raised; monochrome is black and white only.
    EXPECT_NE(decode(t[0]).pixels, decode(t[1]).pixels);
    Decoded monochrome = decode(t[2]);
    std::set<COLORREF> mono(monochrome.pixels.begin(), monochrome.pixels.end());
    EXPECT_EQ(mono, (std::set<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}));
  }
  // The option bar's landscape is cut into three panels.
  EXPECT_EQ(greyColumnsInTheMiddle(decode(ToolboxBitmaps(Subject::Landscape).table()[0])), 0);
  // The picture spans columns 5 to 22, so the cuts fall on columns 11 and 17.
  EXPECT_EQ(greyColumnsInTheMiddle(decode(ToolboxBitmaps(Subject::LandscapeInThree).table()[0])), 2);
}

}  // namespace
}  // namespace toolbox
