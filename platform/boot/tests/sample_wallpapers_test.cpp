/*
 * Checks pictures by a round trip: bytes made by encodeBmp, or written by prepareDriveC, go
 * through the GDI decoder and the pixels are compared or measured. The first test covers the BMP
 * forms on a tiny picture, the others the sample files on a fresh drive directory. Preparing the
 * same directory twice shows what a later start leaves alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/boot/bmp_writer.h"
#include "platform/boot/sample_wallpapers.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/boot/user_drive.h"
#include "platform/gdi/dib_decoder.h"

namespace boot {
namespace {

using base::testing::readAll;
using base::testing::TempDir;
using base::testing::writeAll;

// Views the string's bytes as unsigned data for the decoder without copying them, so the string
// must live through the call.
gdi::ImageError decode(const std::string& bytes, gdi::DecodedDib& out) {
  auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return gdi::decodeBmpFile({data, bytes.size()}, out);
}

// Odd widths need padding and part-filled bytes; rows must not swap.
TEST(BmpWriter, EveryFormDecodesToTheSamePixels) {
  // The three channels of each colour differ, so swapped red and blue would show.
  const std::vector<std::uint32_t> palette = {0x102030, 0xF0E0D0};
  BmpPicture indexed;
  // With five pixels a row takes 5 bits at one bit each, 2.5 bytes at four bits and 15 bytes at 24
  // bits. None fills a multiple of 4 bytes, so each needs padding.
  indexed.width = 5;
  indexed.height = 3;
  indexed.palette = palette;
  indexed.pixels = {0, 1, 1, 0, 1, /**/ 1, 1, 1, 1, 1, /**/ 0, 0, 0, 0, 1};
  for (BmpForm form : {BmpForm::Palette8, BmpForm::Palette4, BmpForm::Palette1, BmpForm::Rle8, BmpForm::Rgb24}) {
    SCOPED_TRACE(static_cast<int>(form));
    BmpPicture p = indexed;
    // In this form a pixel holds the colour itself instead of a palette index, so the indices are
    // looked up first and the palette is emptied.
    if (form == BmpForm::Rgb24) {
      p.palette.clear();
      for (auto& px : p.pixels) px = palette[px];
    }
    std::vector<std::uint8_t> file = encodeBmp(p, form);
    gdi::DecodedDib dib;
    ASSERT_EQ(decode(std::string(file.begin(), file.end()), dib), gdi::ImageError::None);
    ASSERT_EQ(dib.pixels.width, 5);
    ASSERT_EQ(dib.pixels.height, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.pixels.at(x, y), palette[indexed.pixels[y * 5 + x]]) << x << "," << y;
  }
  BmpPicture tooManyColours = indexed;
  // One bit can tell only two colours apart, so a third must be refused.
  tooManyColours.palette = {1, 2, 3};
  EXPECT_THROW(encodeBmp(tooManyColours, BmpForm::Palette1), std::invalid_argument);
}

TEST(SampleWallpapers, FirstStartWritesEachInItsFormAndSize) {
  TempDir root;
  ASSERT_EQ(prepareDriveC(root.path()), "");
  int tiles = 0, centred = 0;
  for (const SampleWallpaper& sample : sampleWallpapers()) {
    SCOPED_TRACE(sample.fileName);
    std::string bytes = readAll(root / "WINDOWS/" + sample.fileName);
    gdi::DecodedDib dib;
    ASSERT_EQ(decode(bytes, dib), gdi::ImageError::None);
    // Rle8 also has 8 bits per pixel and falls into the last case; the compression field below
    // tells it from Palette8.
    int bits = sample.form == BmpForm::Rgb24      ? 24
               : sample.form == BmpForm::Palette4 ? 4
               : sample.form == BmpForm::Palette1 ? 1
                                                  : 8;
    EXPECT_EQ(dib.bitsPixel, bits);
    // Byte 30 is 14 bytes of file header plus 16 into the info header; 1 there means 8-bit
    // run-length coding.
    EXPECT_EQ(bytes[30], sample.form == BmpForm::Rle8 ? 1 : 0);  // biCompression
    if (sample.tiles) {
      ++tiles;
      EXPECT_LE(dib.pixels.width, 64);
    } else {
      ++centred;
      EXPECT_GE(dib.pixels.width, 200);
    }
    // A picture, not a flat fill.
    auto [lo, hi] = std::minmax_element(dib.pixels.pixels.begin(), dib.pixels.pixels.end());
    EXPECT_NE(*lo, *hi);
  }
  // The loop would also pass on an empty table, so both kinds must have turned up.
  EXPECT_GE(tiles, 2);
  EXPECT_GE(centred, 2);
}

TEST(SampleWallpapers, UsersFilesAreKeptAndDeletedSamplesStayDeleted) {
  TempDir root;
  // The directory is made by hand so that the user's file is there before the first preparation.
  ASSERT_EQ(mkdir((root / "WINDOWS").c_str(), 0755), 0);
  const std::string mine = root / "WINDOWS/YUUHI.BMP";
  writeAll(mine, "my own picture");
  ASSERT_EQ(prepareDriveC(root.path()), "");
  EXPECT_EQ(readAll(mine), "my own picture");

  const std::string sample = root / "WINDOWS/YAMA.BMP";
  // The sample must have been written at first, or its absence at the end would prove nothing.
  ASSERT_EQ(access(sample.c_str(), F_OK), 0);
  unlink(sample.c_str());
  ASSERT_EQ(prepareDriveC(root.path()), "");
  EXPECT_NE(access(sample.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace boot
