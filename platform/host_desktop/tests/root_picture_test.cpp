// The root's picture composed head by head, in bands, without a server: heads
// stacked one above the other, the lower listed first, so that a head drawn
// past its bottom would cover the one drawn before.
#include <gtest/gtest.h>

#include "platform/host_desktop/root_picture.h"

namespace host_desktop {
namespace {

TEST(RootPicture, AHeadAboveAnotherNeverCoversIt) {
  gdi::Surface picture(4, 4, 0xFF0000);
  const std::vector<Monitor> heads = {{0, 10, 8, 10}, {0, 0, 8, 10}};  // the lower first
  for (int band : {20, 3}) {
    SCOPED_TRACE(band);
    gdi::Surface root(8, 20);
    for (int first = 0; first < 20; first += band)
      composeRoot(&picture, gdi::WallpaperMode::Centre, 0x0000FF, heads, 8, 20, first, std::min(band, 20 - first),
                  &root.at(0, first), 8);
    for (int y = 0; y < 20; ++y) {
      std::string row;
      for (int x = 0; x < 8; ++x) row += root.at(x, y) == 0xFF0000 ? 'P' : root.at(x, y) == 0x0000FF ? '.' : '?';
      const bool middle = (y % 10) >= 3 && (y % 10) < 7;
      EXPECT_EQ(row, middle ? "..PPPP.." : "........") << "row " << y;
    }
  }
}

// The band's memory holds whatever the last change left there: every pixel is
// written, the desktop colour wherever no head's picture goes (below a head
// that does not reach the root's bottom, and all of a root with no picture).
TEST(RootPicture, EveryPixelIsWrittenOverWhatTheBandHeld) {
  gdi::Surface picture(4, 4, 0xFF0000);
  struct Case {
    const char* what;
    bool withPicture;
    std::vector<Monitor> heads;
    int pictureRows;  // rows of the root the centred picture covers
  };
  const Case cases[] = {
      {"one head over the root", true, {{0, 0, 4, 4}}, 4},
      {"a head over the top half", true, {{0, 0, 4, 2}}, 2},
      {"no picture", false, {{0, 0, 4, 4}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gdi::Surface root(4, 4, 0x123456);
    composeRoot(c.withPicture ? &picture : nullptr, gdi::WallpaperMode::Centre, 0x0000FF, c.heads, 4, 4, 0, 4,
                root.pixels.data(), 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(root.at(x, y), y < c.pictureRows ? 0xFF0000u : 0x0000FFu) << x << "," << y;
  }
}

}  // namespace
}  // namespace host_desktop
