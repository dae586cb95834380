#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/gdi/tests/dib_fixture.h"
#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using BitmapFileTest = GdiTest;

constexpr std::uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
const std::vector<std::uint32_t> kPalette = {K, R, G, B};
const std::vector<std::pair<std::uint32_t, char>> kLegend = {{K, 'K'}, {R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}};

std::vector<std::string> pictureOf(HBITMAP bitmap) {
  const Surface& s = Objects::system().find<BitmapObject>(bitmap)->pixels;
  return picture(s, kLegend, s.bounds());
}

struct FormCase {
  const char* name;
  DibSpec desc;
  std::vector<std::string> expected;  // top row first
};

TEST_F(BitmapFileTest, EachFormDecodes) {
  // Stored bottom-up unless the height is negative.
  const FormCase cases[] = {
      {"1 bit", {3, 2, 1, BI_RGB, false, {K, W}, packRows({{1, 0, 1}, {0, 1, 1}}, 1)}, {"KWW", "WKW"}},
      {"4 bits", {3, 2, 4, BI_RGB, false, kPalette, packRows({{1, 2, 3}, {3, 2, 1}}, 4)}, {"BGR", "RGB"}},
      {"8 bits, short palette",
       {3, 2, 8, BI_RGB, false, kPalette, packRows({{0, 1, 2}, {3, 3, 0}}, 8), 4},
       {"BBK", "KRG"}},
      {"24 bits", {3, 2, 24, BI_RGB, false, {}, packRows({{R, G, B}, {W, K, R}}, 24)}, {"WKR", "RGB"}},
      {"core header", {3, 2, 4, BI_RGB, true, kPalette, packRows({{1, 1, 1}, {2, 2, 2}}, 4)}, {"GGG", "RRR"}},
      {"top-down", {3, -2, 8, BI_RGB, false, kPalette, packRows({{1, 2, 3}, {3, 2, 1}}, 8)}, {"RGB", "BGR"}},
      // Run of 2 R, absolute G B K (padded), end of line; delta (1, 0), run of
      // 2 B, end of bitmap: the skipped pixel keeps colour 0.
      {"RLE8",
       {5, 2, 8, BI_RLE8, false, kPalette, {2, 1, 0, 3, 2, 3, 0, 0, 0, 0, 0, 2, 1, 0, 2, 3, 0, 1}},
       {"KBBKK", "RRGBK"}},
      // Run of 3 alternating R G, absolute 3 pixels B K R; end of line; run
      // of 6 G on the second row with the end-of-bitmap omitted after the
      // last row was finished by an end of line.
      {"RLE4",
       {6, 2, 4, BI_RLE4, false, kPalette, {3, 0x12, 0, 3, 0x30, 0x10, 0, 0, 6, 0x22, 0, 0}},
       {"GGGGGG", "RGRBKR"}},
  };
  for (const FormCase& c : cases) {
    for (bool asFile : {true, false}) {
      std::vector<std::uint8_t> bytes = asFile ? bmpFile(c.desc) : packedDib(c.desc);
      Loaded<HBITMAP> loaded = loadBitmapMemory(bytes);
      ASSERT_TRUE(loaded) << c.name << " error " << static_cast<int>(loaded.error);
      EXPECT_EQ(pictureOf(loaded.handle), c.expected) << c.name;
      BITMAP bm;
      GetObject(loaded.handle, sizeof bm, &bm);
      EXPECT_EQ(bm.bmBitsPixel, c.desc.bitCount) << c.name;
      EXPECT_EQ(bm.bmHeight, 2) << c.name;
    }
  }
}

TEST_F(BitmapFileTest, DamagedOrHostileFilesAreRefusedWithoutAllocating) {
  const DibSpec good{4, 2, 8, BI_RGB, false, kPalette, packRows({{1, 1, 1, 1}, {2, 2, 2, 2}}, 8), 4};
  struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageError expected;
  };
  auto file = [](DibSpec s) { return bmpFile(s); };
  auto with = [&](auto change) {
    DibSpec s = good;
    change(s);
    return s;
  };
  std::vector<std::uint8_t> truncated = file(good);
  truncated.resize(truncated.size() - 1);
  std::vector<std::uint8_t> offsetInPalette = file(good);
  set32(offsetInPalette, 10, 14 + 40);
  std::vector<std::uint8_t> offsetPastEnd = file(good);
  set32(offsetPastEnd, 10, static_cast<std::uint32_t>(offsetPastEnd.size() + 1));
  std::vector<std::uint8_t> shortPalette = file(good);
  shortPalette.resize(14 + 40 + 8);
  std::vector<std::uint8_t> wrongSignature = file(good);
  wrongSignature[0] = 'X';
  std::vector<std::uint8_t> badHeaderSize = file(good);
  set32(badHeaderSize, 14, 20);

  const DamageCase cases[] = {
      {"truncated bits", truncated, ImageError::Damaged},
      {"offset inside the palette", offsetInPalette, ImageError::Damaged},
      {"offset past the end", offsetPastEnd, ImageError::Damaged},
      {"palette cut short", shortPalette, ImageError::Damaged},
      {"signature", wrongSignature, ImageError::NotAnImage},
      {"header size", badHeaderSize, ImageError::NotAnImage},
      {"empty", {}, ImageError::NotAnImage},
      {"wider than allowed", file(with([](DibSpec& s) { s.width = 20000; })), ImageError::TooLarge},
      {"over the pixel budget", file(with([](DibSpec& s) { s.width = 8000; s.height = 8000; })), ImageError::TooLarge},
      {"zero width", file(with([](DibSpec& s) { s.width = 0; })), ImageError::Damaged},
      {"two planes", file(with([](DibSpec& s) { s.planes = 2; })), ImageError::Damaged},
      {"more colours than bits allow", file(with([](DibSpec& s) { s.colorsUsed = 300; })), ImageError::Damaged},
      {"16 bits", file(with([](DibSpec& s) { s.bitCount = 16; })), ImageError::Unsupported},
      {"bit fields", file(with([](DibSpec& s) { s.compression = 3; })), ImageError::Unsupported},
      {"RLE8 on 4 bits", file(with([](DibSpec& s) { s.bitCount = 4; s.compression = BI_RLE8; })), ImageError::Damaged},
      {"RLE top-down",
       file(with([](DibSpec& s) { s.height = -2; s.compression = BI_RLE8; s.bits = {0, 1}; })),
       ImageError::Damaged},
      {"RLE run past the row",
       file(with([](DibSpec& s) { s.compression = BI_RLE8; s.bits = {5, 1, 0, 1}; })),
       ImageError::Damaged},
      {"RLE absolute run past the row",
       file(with([](DibSpec& s) { s.compression = BI_RLE8; s.bits = {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}; })),
       ImageError::Damaged},
      {"RLE past the last row",
       file(with([](DibSpec& s) { s.compression = BI_RLE8; s.bits = {0, 0, 0, 0, 2, 1, 0, 1}; })),
       ImageError::Damaged},
      {"RLE delta out of the picture",
       file(with([](DibSpec& s) { s.compression = BI_RLE8; s.bits = {0, 2, 9, 0, 0, 1}; })),
       ImageError::Damaged},
      {"RLE absolute run cut off",
       file(with([](DibSpec& s) { s.compression = BI_RLE8; s.bits = {0, 4, 1, 1}; })),
       ImageError::Damaged},
      {"RLE ends before the picture",
       file(with([](DibSpec& s) { s.compression = BI_RLE8; s.bits = {4, 1, 0, 0}; })),
       ImageError::Damaged},
  };
  const std::size_t before = Objects::system().liveCount();
  for (const DamageCase& c : cases) {
    Loaded<HBITMAP> loaded = loadBitmapMemory(c.bytes);
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_EQ(loaded.error, c.expected) << c.name;
  }
  EXPECT_EQ(Objects::system().liveCount(), before);
  EXPECT_TRUE(loadBitmapMemory(file(good)));
}

TEST_F(BitmapFileTest, LoadsByHostPath) {
  char dir[] = "/tmp/gdi-bmp-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/leaves.bmp";
  std::vector<std::uint8_t> bytes = bmpFile({2, 1, 24, BI_RGB, false, {}, packRows({{G, B}}, 24)});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Loaded<HBITMAP> loaded = loadBitmapFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(pictureOf(loaded.handle), (std::vector<std::string>{"GB"}));
  EXPECT_EQ(loadBitmapFile(std::string(dir) + "/missing.bmp").error, ImageError::Unreadable);
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace gdi::testing
