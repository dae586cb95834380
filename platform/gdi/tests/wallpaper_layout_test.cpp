#include "platform/gdi/wallpaper_layout.h"

#include <gtest/gtest.h>

namespace gdi {
namespace {

using M = WallpaperMode;

TEST(WallpaperLayout, EachModeOnAWideAndATallArea) {
  struct Case {
    M mode;
    int pictureW, pictureH, areaW, areaH;
    PicturePlacement expected;
  };
  const Case cases[] = {
      // A 4:3 photo on a 16:9 screen, and the same photo on a portrait one.
      {M::Centre, 400, 300, 192, 108, {-104, -96, 400, 300}},
      {M::Tile, 400, 300, 192, 108, {0, 0, 400, 300}},
      {M::Fill, 400, 300, 192, 108, {0, -18, 192, 144}},
      {M::Fit, 400, 300, 192, 108, {24, 0, 144, 108}},
      {M::Stretch, 400, 300, 192, 108, {0, 0, 192, 108}},
      {M::Span, 400, 300, 192, 108, {0, -18, 192, 144}},
      {M::Fill, 400, 300, 60, 80, {-23, 0, 107, 80}},
      {M::Fit, 400, 300, 60, 80, {0, 17, 60, 45}},
      // Odd differences: the extra pixel lies right and below, a margin or an overflow.
      {M::Centre, 3, 3, 8, 6, {2, 1, 3, 3}},
      {M::Centre, 9, 7, 8, 6, {0, 0, 9, 7}},
      {M::Fit, 10, 10, 9, 6, {1, 0, 6, 6}},
      {M::Fill, 10, 10, 9, 6, {0, -1, 9, 9}},
      {M::Fill, 10, 10, 6, 9, {-1, 0, 9, 9}},
      // Rounded to the nearest, a half up: 4 * 10 / 7 = 5.7, 1 * 5 / 2 = 2.5.
      {M::Fit, 4, 7, 100, 10, {47, 0, 6, 10}},
      {M::Fit, 2, 1, 5, 100, {0, 48, 5, 3}},
      // A 1x1 picture scales to the whole area; a 30000x1 one keeps a row.
      {M::Fill, 1, 1, 8, 6, {0, -1, 8, 8}},
      {M::Fit, 1, 1, 8, 6, {1, 0, 6, 6}},
      {M::Fit, 30000, 1, 1920, 1080, {0, 539, 1920, 1}},
      {M::Fill, 30000, 1, 1920, 1080, {-16199040, 0, 32400000, 1080}},
      {M::Fit, 1, 30000, 1920, 1080, {959, 0, 1, 1080}},
      // The same proportions as the area: every scaling mode fills it exactly.
      {M::Fill, 32, 18, 1920, 1080, {0, 0, 1920, 1080}},
      {M::Fit, 32, 18, 1920, 1080, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " " << c.pictureW << "x" << c.pictureH << " on "
                                      << c.areaW << "x" << c.areaH);
    const PicturePlacement p = placePicture(c.mode, c.pictureW, c.pictureH, c.areaW, c.areaH);
    EXPECT_EQ(p, c.expected) << p.left << "," << p.top << " " << p.width << "x" << p.height;
  }
}

}  // namespace
}  // namespace gdi
