/*
 * Tests how the screen gathers changed areas, whether an image survives being written to a PNG and
 * read back, and how two images are compared within a tolerance.
 */
#include <unistd.h>

#include <cstdio>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/image_compare.h"
#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using ScreenTest = GdiTest;

TEST_F(ScreenTest, DirtyRectanglesGatherUntilTaken) {
  Screen& s = Screen::system();
  EXPECT_EQ(s.width(), 640);
  EXPECT_EQ(s.takeDirty(), (RECT{0, 0, 640, 480}));  // a new screen is all dirty
  EXPECT_FALSE(s.isDirty());
  s.markDirty(RECT{10, 10, 20, 20});
  s.markDirty(RECT{630, 470, 700, 500});  // clipped to the screen
  s.markDirty(RECT{5, 5, 5, 50});         // empty, ignored
  // The answer is one rectangle around both marks, and taking it clears the record.
  EXPECT_EQ(s.takeDirty(), (RECT{10, 10, 640, 480}));
  EXPECT_EQ(s.takeDirty(), RECT{});
  s.resize(320, 200);
  EXPECT_EQ(s.surface().pixels.size(), 320u * 200u);
  EXPECT_EQ(s.takeDirty(), (RECT{0, 0, 320, 200}));
}

TEST_F(ScreenTest, PngRoundTrip) {
  // Three distinct channel values and unequal sides would reveal swapped channels or axes.
  Surface image(3, 2, 0x102030);
  image.at(2, 1) = 0xFFFFFF;
  image.at(0, 1) = 0xFF0000;
  base::testing::TempDir dir;
  const std::string path = dir / "shot.png";
  ASSERT_TRUE(writePng(image, path));
  std::optional<Surface> back = readPng(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->pixels, image.pixels);
  EXPECT_FALSE(readPng(dir / "none.png").has_value());
  EXPECT_FALSE(writePng(image, dir / "no/such/dir.png"));
}

TEST(ImageCompare, ToleranceAndWhereTheyDiffer) {
  Surface expected(4, 3, 0x808080), actual = expected;
  actual.at(1, 1) = 0x828080;  // within tolerance 2
  actual.at(3, 2) = 0x80807A;
  ImageDifference d = compareImages(actual, expected, 2);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differingPixels, 1u);
  EXPECT_EQ(d.largestChannelDelta, 6);
  // Only (3, 2) counts: 0x80 - 0x7A = 6 exceeds the tolerance of 2.
  EXPECT_EQ(d.where, (RECT{3, 2, 4, 3}));
  EXPECT_FALSE(d.matches());
  EXPECT_TRUE(d.matches(1));
  EXPECT_TRUE(compareImages(actual, expected, 6).matches());
  // Images of different size never match, even with the widest tolerance.
  EXPECT_FALSE(compareImages(Surface(4, 2), expected, 255).matches());
}

}  // namespace
}  // namespace gdi::testing
