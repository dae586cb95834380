#include "platform/gdi/resample.h"

#include <gtest/gtest.h>

#include <set>

namespace gdi {
namespace {

Surface scaled(const Surface& picture, ScaledWindow w) {
  Surface out(w.width, w.height, 0xDEAD);
  resample(&picture, w, out.pixels.data(), out.width);
  return out;
}

Surface whole(const Surface& picture, int width, int height) {
  return scaled(picture, ScaledWindow{width, height, 0, 0, width, height});
}

int channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

// A one-pixel checkerboard of black and white.
Surface checkerboard(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.at(x, y) = (x + y) % 2 ? 0xFFFFFF : 0;
  return s;
}

TEST(Resample, TheSameSizeIsThePictureItself) {
  Surface picture(5, 3);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint32_t>(i * 0x0B1D07);
  EXPECT_EQ(whole(picture, 5, 3).pixels, picture.pixels);
}

// Reduced by any factor, a fine pattern becomes its average grey, where picking
// pixels would show black and white bands.
TEST(Resample, ReducingAveragesTheAreaEachPixelCovers) {
  for (auto [w, h] : {std::pair{50, 50}, {37, 23}, {13, 41}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    for (std::uint32_t p : whole(checkerboard(100, 100), w, h).pixels)
      for (int shift : {0, 8, 16}) EXPECT_NEAR(channel(p, shift), 128, 3);
  }
  // One colour stays exactly that colour at any ratio: each pixel's weights sum to one.
  Surface white(100, 61, 0xFFFFFF);
  for (auto [w, h] : {std::pair{37, 23}, {99, 60}, {3, 7}, {1, 1}})
    for (std::uint32_t p : whole(white, w, h).pixels) ASSERT_EQ(p, 0xFFFFFFu) << w << "x" << h;
  // Two by two blocks become exactly their mean, channel by channel.
  Surface blocks(4, 2);
  blocks.pixels = {0x000010, 0x000020, 0x103000, 0x200000, 0x000030, 0x000040, 0x300000, 0x004000};
  EXPECT_EQ(whole(blocks, 2, 1).pixels, (std::vector<std::uint32_t>{0x000028, 0x181C00}));
}

// Enlarged, a step becomes an even ramp between the two colours, the edges
// keeping the colours themselves.
TEST(Resample, EnlargingBlendsTheTwoNearestPixels) {
  Surface step(2, 1);
  step.pixels = {0x000000, 0xC0C0C0};
  Surface out = whole(step, 8, 3);
  const std::vector<int> expected{0, 0, 24, 72, 120, 168, 192, 192};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(out.at(x, y), 0x010101u * expected[x]) << x << "," << y;
  // A single pixel is that colour everywhere.
  Surface dot(1, 1, 0x123456);
  for (std::uint32_t p : whole(dot, 7, 5).pixels) EXPECT_EQ(p, 0x123456u);
}

// A window of the scaled picture is exactly that part of it, whichever way
// each axis goes.
TEST(Resample, AWindowIsThatPartOfTheWholeScaledPicture) {
  Surface picture(31, 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 31; ++x)
      picture.at(x, y) = static_cast<std::uint32_t>(x * 8) << 16 | (y * 15) << 8 | (x * y) % 256;
  for (auto [sw, sh] : {std::pair{12, 7}, {70, 40}, {12, 40}, {70, 7}}) {
    SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
    const Surface all = whole(picture, sw, sh);
    const Surface part = scaled(picture, ScaledWindow{sw, sh, 3, 2, sw - 5, sh - 3});
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) ASSERT_EQ(part.at(x, y), all.at(x + 3, y + 2)) << x << "," << y;
  }
}

// Each source row the window needs is read once, and no other; 30000x1 works
// both ways.
TEST(Resample, ReadsOnlyTheRowsItNeedsOnceAndTakesExtremeProportions) {
  Surface tall(4, 1000, 0x808080);
  std::multiset<int> read;
  PictureRows rows(4, 1000, [&](int y, std::uint32_t* out) {
    read.insert(y);
    std::copy_n(&tall.at(0, y), 4, out);
  });
  Surface out(2, 10);
  resample(rows, ScaledWindow{2, 100, 0, 50, 2, 10}, out.pixels.data(), 2);
  EXPECT_EQ(read.size(), 100u);
  EXPECT_EQ(*read.begin(), 500);
  EXPECT_EQ(*read.rbegin(), 599);
  EXPECT_EQ(read.size(), std::set<int>(read.begin(), read.end()).size());

  Surface line(30000, 1);
  for (int x = 0; x < 30000; ++x) line.at(x, 0) = x < 15000 ? 0 : 0xFFFFFF;
  const Surface reduced = whole(line, 1920, 1);
  EXPECT_EQ(reduced.at(0, 0), 0u);
  EXPECT_EQ(reduced.at(1919, 0), 0xFFFFFFu);
  const Surface filled = scaled(line, ScaledWindow{32400000, 1080, 16199040, 0, 1920, 1080});
  EXPECT_EQ(filled.at(0, 0), 0u);
  EXPECT_EQ(filled.at(1919, 1079), 0xFFFFFFu);
}

}  // namespace
}  // namespace gdi
