/*
 * Builds small .ico files byte by byte in memory and checks how they load, draw and fail. Rows of
 * palette indices and mask bits become one packed DIB per image, and the images are then laid out
 * behind an icon directory. The tests load those bytes through loadIconMemory, draw onto a screen
 * or memory DC and read single pixels back. A sound file serves as the base for several damaged
 * ones, and one test skips the file format and makes an icon straight from two surfaces.
 */
#include "platform/gdi/palette.h"
#include "platform/gdi/tests/dib_fixture.h"
#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using IconTest = GdiTest;

constexpr std::uint32_t kRedIndex = 9, kWhiteIndex = 15;

std::vector<std::uint32_t> vgaPalette() {
  std::vector<std::uint32_t> p;
  for (COLORREF c : color::Vga) p.push_back(toPixel(c));
  return p;
}

// One icon image: the colour rows and the AND mask rows, top row first.
std::vector<std::uint8_t> iconImage(int size, const std::vector<std::vector<std::uint32_t>>& colour,
                                    const std::vector<std::vector<std::uint32_t>>& mask) {
  // The header's height counts the colour rows and the mask rows together, so a 32 x 32 icon
  // declares 64.
  DibSpec desc{size, size * 2, 4, BI_RGB, false, vgaPalette(), {}};
  // DIB rows are stored bottom row first, so both row lists are reversed before packing. The mask
  // follows the colour bits directly, with no header of its own.
  desc.bits = packRows({colour.rbegin(), colour.rend()}, 4);
  std::vector<std::uint8_t> maskBits = packRows({mask.rbegin(), mask.rend()}, 1);
  desc.bits.insert(desc.bits.end(), maskBits.begin(), maskBits.end());
  return packedDib(desc);
}

struct IconEntry {
  int size;
  std::vector<std::uint8_t> image;
};

std::vector<std::uint8_t> icoFile(const std::vector<IconEntry>& entries) {
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(entries.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image: two entries put the
  // first image at 38, and each later one starts where the previous ends.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (const IconEntry& e : entries) {
    out.insert(out.end(), {static_cast<std::uint8_t>(e.size), static_cast<std::uint8_t>(e.size), 16, 0});
    put16(out, 1);
    put16(out, 4);
    put32(out, static_cast<std::uint32_t>(e.image.size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(e.image.size());
  }
  for (const IconEntry& e : entries) out.insert(out.end(), e.image.begin(), e.image.end());
  return out;
}

// 32 x 32: the left half opaque red, the right half transparent, except
// pixel (31, 0) which inverts what lies below (mask 1, colour white).
std::vector<std::uint8_t> halfRedIcon() {
  std::vector<std::vector<std::uint32_t>> colour(32, std::vector<std::uint32_t>(32, 0));
  std::vector<std::vector<std::uint32_t>> mask(32, std::vector<std::uint32_t>(32, 1));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) {
      colour[y][x] = kRedIndex;
      mask[y][x] = 0;
    }
  }
  colour[0][31] = kWhiteIndex;
  // All index 0 and fully opaque, so choosing this image by mistake would fail the red pixel
  // check.
  std::vector<std::vector<std::uint32_t>> small(16, std::vector<std::uint32_t>(16, 0));
  std::vector<std::vector<std::uint32_t>> smallMask(16, std::vector<std::uint32_t>(16, 0));
  // A 16 x 16 image first: the 32 x 32 one must still be chosen.
  return icoFile({{16, iconImage(16, small, smallMask)}, {32, iconImage(32, colour, mask)}});
}

TEST_F(IconTest, DrawIconAppliesTheMaskThenTheColours) {
  Loaded<HICON> icon = loadIconMemory(halfRedIcon());
  ASSERT_TRUE(icon) << static_cast<int>(icon.error);
  HDC window = openDisplayDC(POINT{10, 10}, Region(0, 0, 640, 480));
  HBRUSH background = CreateSolidBrush(RGB(0x00, 0x80, 0x80));
  RECT all{0, 0, 40, 40};
  FillRect(window, &all, background);
  EXPECT_TRUE(DrawIcon(window, 4, 4, icon.handle));
  // The window's origin (10, 10) plus the drawing position (4, 4) puts the icon's corner at screen
  // (14, 14).
  EXPECT_EQ(screen().at(14, 14), 0xFF0000u);           // opaque red
  EXPECT_EQ(screen().at(14 + 20, 14 + 5), 0x008080u);  // background shows through
  // The mask bit keeps the background and the white colour is XORed onto it: 0x008080 ^ 0xFFFFFF =
  // 0xFF7F7F.
  EXPECT_EQ(screen().at(14 + 31, 14), 0xFF7F7Fu);      // inverted background
  EXPECT_EQ(screen().at(14 + 32, 14), 0x008080u);      // nothing beyond 32 pixels

  EXPECT_TRUE(DestroyIcon(icon.handle));
  EXPECT_FALSE(DrawIcon(window, 4, 4, icon.handle));
  EXPECT_TRUE(DeleteObject(background));
}

TEST_F(IconTest, DamagedIconFilesAreRefused) {
  std::vector<std::uint8_t> good = halfRedIcon();
  std::vector<std::uint8_t> offsetPastEnd = good;
  // Byte 34 is the offset field of the second entry, the 32 x 32 one; the 16 x 16 entry before it
  // stays intact.
  set32(offsetPastEnd, 6 + 16 + 12, static_cast<std::uint32_t>(good.size()));
  std::vector<std::vector<std::uint32_t>> blank(32, std::vector<std::uint32_t>(32, 0));
  std::vector<std::uint8_t> cutImage = iconImage(32, blank, blank);
  // A 32-pixel mask row takes 32 / 8 = 4 bytes.
  cutImage.resize(cutImage.size() - 4);  // the last mask row cut
  std::vector<std::uint8_t> noMask = icoFile({{32, cutImage}});
  std::vector<std::uint8_t> png = icoFile({{32, {0x89, 'P', 'N', 'G', 13, 10, 26, 10}}});
  std::vector<std::uint8_t> noImages = {0, 0, 1, 0, 0, 0};
  std::vector<std::uint8_t> wrongType = good;
  wrongType[2] = 7;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageError expected;
  } cases[] = {
      {"offset past the end", offsetPastEnd, ImageError::Damaged}, {"mask cut short", noMask, ImageError::Damaged},
      {"compressed image", png, ImageError::Unsupported},          {"no images", noImages, ImageError::Damaged},
      {"not an icon", wrongType, ImageError::NotAnImage},
  };
  for (const Case& c : cases) EXPECT_EQ(loadIconMemory(c.bytes).error, c.expected) << c.name;
  // A refused load must leave no object behind.
  EXPECT_EQ(Objects::system().liveCount(), 0u);
}

TEST_F(IconTest, IconFromPixelsForResources) {
  Surface colour(2, 1, 0x0000FF), mask(2, 1, kBlackPixel);
  // Pixel 1 gets a set mask bit and black colour, which leaves the green background unchanged;
  // pixel 0 is opaque.
  mask.at(1, 0) = kWhitePixel;
  colour.at(1, 0) = kBlackPixel;
  HICON icon = createIcon(colour, mask);
  ASSERT_NE(icon, 0);
  HDC dc = colourDC(2, 1, 0x00FF00);
  DrawIcon(dc, 0, 0, icon);
  EXPECT_EQ(pixel(dc, 0, 0), 0x0000FFu);
  EXPECT_EQ(pixel(dc, 1, 0), 0x00FF00u);
  // A mask whose size differs from the colour surface's yields no icon.
  EXPECT_EQ(createIcon(colour, Surface(3, 1)), 0);
}

}  // namespace
}  // namespace gdi::testing
