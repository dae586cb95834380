/*
 * Builds small bitmap images byte by byte from DibSpec descriptions, runs them through the loaders
 * and decoders, and compares pixels or error codes. The memory tests hand the bytes over directly,
 * while ScratchFiles puts the same bytes on disk so that the path-based entry points meet
 * identical input. Expected pictures are written as letters, which ties the tests to the shared
 * palette and legend. Partial and stretched decodes are checked against a whole decode of the same
 * file, and refusals also against the count of live GDI objects. The fixture resets the object
 * table around each test, so bitmaps made here need no deletion.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/bgr_pixels.h"
#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/tests/dib_fixture.h"
#include "platform/gdi/tests/gdi_fixture.h"

namespace gdi::testing {
namespace {

using BitmapFileTest = GdiTest;

constexpr std::uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
// The position is the palette index, so a stored row {1, 2, 3} shows as "RGB" and index 0 is
// black.
const std::vector<std::uint32_t> kPalette = {K, R, G, B};
const std::vector<std::pair<std::uint32_t, char>> kLegend = {{K, 'K'}, {R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}};

// Draws the whole bitmap, top row first. The handle is looked up in the object table and used
// straight away, so callers assert that the load succeeded before they come here.
std::vector<std::string> pictureOf(HBITMAP bitmap) {
  const Surface& s = Objects::system().find<BitmapObject>(bitmap)->pixels;
  return picture(s, kLegend, s.bounds());
}

// A scratch directory for files to load by host path.
class ScratchFiles {
 public:
  // Writing the same name again replaces the earlier contents. The stream is a temporary that
  // closes at the end of its statement, so the bytes are in the file before the path is returned.
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::string path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

 private:
  base::testing::TempDir dir_;
};

// One stored form and the picture it must give; the name labels failures.
struct FormCase {
  const char* name;
  DibSpec desc;
  std::vector<std::string> expected;  // top row first
};

// Since rows are stored bottom-up, the first row given to packRows is the last one expected. In
// the 1-bit case {1, 0, 1} is stored first and becomes the bottom row "WKW", and {0, 1, 1} becomes
// the top row "KWW".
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
      // Run of R, delta (1, 1) into the next row, run of G, end of bitmap.
      {"RLE8 delta to the next row",
       {3, 2, 8, BI_RLE8, false, kPalette, {1, 1, 0, 2, 1, 1, 1, 2, 0, 1}},
       {"KKG", "RKK"}},
      // Run of 3 alternating R G, absolute 3 pixels B K R; end of line; run
      // of 6 G on the second row with the end-of-bitmap omitted after the
      // last row was finished by an end of line.
      {"RLE4",
       {6, 2, 4, BI_RLE4, false, kPalette, {3, 0x12, 0, 3, 0x30, 0x10, 0, 0, 6, 0x22, 0, 0}},
       {"GGGGGG", "RGRBKR"}},
      // The fourth byte of a 32-bit BI_RGB pixel is no alpha: colours show as stored.
      {"32 bits", {3, 2, 32, BI_RGB, false, {}, packRows({{R, G, 0xAA0000FF}, {W, K, R}}, 32)}, {"WKR", "RGB"}},
      {"16 bits, 5-5-5",
       {3, 2, 16, BI_RGB, false, {}, packRows({{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0, 0x7C00}}, 16)},
       {"WKR", "RGB"}},
      // The masks follow the 40-byte header, where a palette would be.
      {"16 bits, 5-6-5 bit fields",
       {3, 2, 16, 3, false, {0xF800, 0x07E0, 0x001F}, packRows({{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0, 0xF800}}, 16)},
       {"WKR", "RGB"}},
      {"32 bits, red in the low byte",
       {3,
        2,
        32,
        3,
        false,
        {0x0000FF, 0x00FF00, 0xFF0000},
        packRows({{0xFF, 0xFF00, 0xFF0000}, {0xFFFFFF, 0, 0xFF}}, 32)},
       {"WKR", "RGB"}},
  };
  for (const FormCase& c : cases) {
    // A packed DIB has no file header and so no offset to the bits; their start has to follow from
    // the header and the palette or masks. Running both forms covers both ways of finding it.
    for (bool asFile : {true, false}) {
      std::vector<std::uint8_t> bytes = asFile ? bmpFile(c.desc) : packedDib(c.desc);
      Loaded<HBITMAP> loaded = loadBitmapMemory(bytes);
      ASSERT_TRUE(loaded) << c.name << " error " << static_cast<int>(loaded.error);
      EXPECT_EQ(pictureOf(loaded.handle), c.expected) << c.name;
      BITMAP bm;
      GetObject(loaded.handle, sizeof bm, &bm);
      // 32-bit images are expected to come out as 24-bit bitmaps, as the fourth byte is not kept;
      // smaller depths stay as they were.
      EXPECT_EQ(bm.bmBitsPixel, std::min(c.desc.bitCount, 24)) << c.name;
      // The top-down case is described with height -2, yet the bitmap must report 2.
      EXPECT_EQ(bm.bmHeight, 2) << c.name;
    }
  }
}

// Each case is wrong in its own way and must give its particular error, from memory and from a
// file alike, without leaving a GDI object behind.
TEST_F(BitmapFileTest, DamagedOrHostileFilesAreRefusedWithoutAllocating) {
  // The base image takes 78 bytes: 14 for the file header, 40 for the info header, 16 for four
  // palette entries and 8 for two rows that need no padding. The bits therefore start at byte 70.
  const DibSpec good{4, 2, 8, BI_RGB, false, kPalette, packRows({{1, 1, 1, 1}, {2, 2, 2, 2}}, 8), 4};
  struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageError expected;
  };
  auto file = [](DibSpec s) { return bmpFile(s); };
  // Changes a copy, so one case's damage does not leak into the next.
  auto with = [&](auto change) {
    DibSpec s = good;
    change(s);
    return s;
  };
  std::vector<std::uint8_t> truncated = file(good);
  // 77 of 78 bytes remain: a single missing byte in the last row is enough for refusal.
  truncated.resize(truncated.size() - 1);
  std::vector<std::uint8_t> offsetInPalette = file(good);
  // Byte 10 holds the offset to the bits. 54 is where the palette starts, 16 bytes before the real
  // bits.
  set32(offsetInPalette, 10, 14 + 40);
  std::vector<std::uint8_t> offsetPastEnd = file(good);
  // Points to 79 in a file of 78 bytes.
  set32(offsetPastEnd, 10, static_cast<std::uint32_t>(offsetPastEnd.size() + 1));
  std::vector<std::uint8_t> shortPalette = file(good);
  // Leaves two of the four palette entries and no bits.
  shortPalette.resize(14 + 40 + 8);
  std::vector<std::uint8_t> wrongSignature = file(good);
  wrongSignature[0] = 'X';
  std::vector<std::uint8_t> badHeaderSize = file(good);
  // Byte 14 holds the size of the info header; 20 matches neither the 12-byte nor the 40-byte
  // form.
  set32(badHeaderSize, 14, 20);

  const DamageCase cases[] = {
      {"truncated bits", truncated, ImageError::Damaged},
      {"offset inside the palette", offsetInPalette, ImageError::Damaged},
      {"offset past the end", offsetPastEnd, ImageError::Damaged},
      {"palette cut short", shortPalette, ImageError::Damaged},
      {"signature", wrongSignature, ImageError::NotAnImage},
      {"header size", badHeaderSize, ImageError::NotAnImage},
      {"empty", {}, ImageError::NotAnImage},
      {"wider than allowed", file(with([](DibSpec& s) { s.width = kMaxImageSide + 1; })), ImageError::TooLarge},
      {"over the pixel budget", file(with([](DibSpec& s) {
         // 64 million pixels, backed by only 8 bytes of bits. The expected error is TooLarge and
         // not Damaged, so the dimensions have to be judged before the length of the data.
         s.width = 8000;
         s.height = 8000;
       })),
       ImageError::TooLarge},
      {"zero width", file(with([](DibSpec& s) { s.width = 0; })), ImageError::Damaged},
      {"two planes", file(with([](DibSpec& s) { s.planes = 2; })), ImageError::Damaged},
      {"more colours than bits allow", file(with([](DibSpec& s) { s.colorsUsed = 300; })), ImageError::Damaged},
      {"16 bits cut short", file(with([](DibSpec& s) { s.bitCount = 16; })), ImageError::Damaged},
      {"bit fields on 8 bits", file(with([](DibSpec& s) { s.compression = 3; })), ImageError::Damaged},
      {"bit fields without masks", file(with([](DibSpec& s) {
         // With neither masks nor bits the file ends at byte 54, just where the three masks should
         // begin.
         s.bitCount = 32;
         s.compression = 3;
         s.palette = {};
         s.colorsUsed = 0;
         s.bits = {};
       })),
       ImageError::Damaged},
      {"a mask of broken runs", file(with([](DibSpec& s) {
         // The ones in 0xF0F0 form two groups, bits 4 to 7 and 12 to 15, whereas a colour mask
         // must be one unbroken run.
         s.bitCount = 32;
         s.compression = 3;
         s.colorsUsed = 0;
         s.palette = {0xF0F0, 0xFF0000, 0xFF};
       })),
       ImageError::Damaged},
      {"RLE8 on 4 bits", file(with([](DibSpec& s) {
         s.bitCount = 4;
         s.compression = BI_RLE8;
       })),
       ImageError::Damaged},
      {"RLE top-down", file(with([](DibSpec& s) {
         // The bits hold just an end-of-bitmap code, so there is no run that could be at fault.
         s.height = -2;
         s.compression = BI_RLE8;
         s.bits = {0, 1};
       })),
       ImageError::Damaged},
      {"RLE run past the row", file(with([](DibSpec& s) {
         // A run of 5 pixels in a row of 4.
         s.compression = BI_RLE8;
         s.bits = {5, 1, 0, 1};
       })),
       ImageError::Damaged},
      {"RLE absolute run past the row", file(with([](DibSpec& s) {
         // Five literal pixels for a row of 4, followed by the pad byte that an odd count needs
         // and a proper end of bitmap.
         s.compression = BI_RLE8;
         s.bits = {0, 5, 1, 1, 1, 1, 1, 0, 0, 1};
       })),
       ImageError::Damaged},
      {"RLE past the last row", file(with([](DibSpec& s) {
         // Two end-of-line codes use up both rows, so the run of 2 has no row to land in.
         s.compression = BI_RLE8;
         s.bits = {0, 0, 0, 0, 2, 1, 0, 1};
       })),
       ImageError::Damaged},
      {"RLE delta out of the picture", file(with([](DibSpec& s) {
         // The delta moves 9 columns to the right in a row of 4.
         s.compression = BI_RLE8;
         s.bits = {0, 2, 9, 0, 0, 1};
       })),
       ImageError::Damaged},
      {"RLE absolute run cut off", file(with([](DibSpec& s) {
         // Announces 4 literal pixels, but the data stops after 2.
         s.compression = BI_RLE8;
         s.bits = {0, 4, 1, 1};
       })),
       ImageError::Damaged},
      {"RLE ends before the picture", file(with([](DibSpec& s) {
         // The first row is complete, then the data stops without a second row or an end of
         // bitmap. Compare the RLE4 case above, which may leave out the end code because its last
         // row was finished.
         s.compression = BI_RLE8;
         s.bits = {4, 1, 0, 0};
       })),
       ImageError::Damaged},
  };
  const std::size_t before = Objects::system().liveCount();
  ScratchFiles files;
  for (const DamageCase& c : cases) {
    Loaded<HBITMAP> loaded = loadBitmapMemory(c.bytes);
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_EQ(loaded.error, c.expected) << c.name;
    // Read from a file piece by piece, the same checks hold.
    Loaded<HBITMAP> fromFile = loadBitmapFile(files.write("damaged.bmp", c.bytes));
    EXPECT_FALSE(fromFile) << c.name;
    EXPECT_EQ(fromFile.error, c.expected) << c.name << " (file)";
  }
  // Compared before the good image is loaded below, because that load creates an object.
  EXPECT_EQ(Objects::system().liveCount(), before);
  // The unchanged base image loads, so the refusals above come from the changes made to it.
  EXPECT_TRUE(loadBitmapMemory(file(good)));
}

// Pictures in every stored form, with rows and columns that do not fall on
// byte boundaries; the 24-bit one is larger than the file reader's window.
std::vector<std::pair<std::string, DibSpec>> keptPixelCases() {
  // Makes rows of varied values that fit the depth. At x = 2, y = 1 the sum is 14 + 13 + 2 = 29,
  // stored as 13 for 4 bits and as 1 for 1 bit; for 24 bits it is multiplied to spread over all
  // three colour bytes.
  auto rows = [](int w, int h, int bitCount) {
    std::vector<std::vector<std::uint32_t>> out(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t v = static_cast<std::uint32_t>(x * 7 + y * 13 + x * y);
        out[y].push_back(bitCount == 24 ? (v * 2654435761u) & 0xFFFFFF : v % (1u << bitCount));
      }
    return out;
  };
  // Every pixel its own run of one, rows ended by end-of-line; a delta
  // leaves the end of the second stored row and the start of the third.
  auto rle8 = [&](int w, int h) {
    std::vector<std::uint8_t> out;
    auto stored = rows(w, h, 4);
    for (int r = 0; r < h; ++r) {
      // Stored row 1 stops after column 3. The delta (2, 1) then leads from column 4 to column 6
      // of row 2, where writing resumes. The two limits and the delta must change together, and
      // the picture must be wider than 6 pixels.
      const int from = r == 2 ? 6 : 0, to = r == 1 ? 4 : w;
      for (int x = from; x < to; ++x) out.insert(out.end(), {1, static_cast<std::uint8_t>(stored[r][x])});
      if (r == 1) out.insert(out.end(), {0, 2, 2, 1});
      else out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 1});
    return out;
  };
  std::vector<std::uint32_t> palette16;
  // Sixteen different greys, from 0 to 0xE1E1E1, so that a wrong index shows up as a wrong pixel.
  for (std::uint32_t i = 0; i < 16; ++i) palette16.push_back(i * 0x0F0F0F);
  return {
      {"1 bit", {13, 7, 1, BI_RGB, false, {K, W}, packRows(rows(13, 7, 1), 1)}},
      {"4 bits", {13, 7, 4, BI_RGB, false, palette16, packRows(rows(13, 7, 4), 4)}},
      {"8 bits top-down", {13, -7, 8, BI_RGB, false, palette16, packRows(rows(13, 7, 4), 8)}},
      {"24 bits, 80 KB", {181, 151, 24, BI_RGB, false, {}, packRows(rows(181, 151, 24), 24)}},
      {"24 bits top-down", {19, -9, 24, BI_RGB, false, {}, packRows(rows(19, 9, 24), 24)}},
      {"RLE8", {13, 7, 8, BI_RLE8, false, palette16, rle8(13, 7)}},
  };
}

// Decodes each picture whole, then again through several grids, and expects pixel (i, j) of a grid
// decode to equal the whole picture's pixel at columns[i], rows[j].
TEST_F(BitmapFileTest, KeptPixelsAreThoseOfTheWholePicture) {
  ScratchFiles files;
  for (const auto& [name, desc] : keptPixelCases()) {
    SCOPED_TRACE(name);
    const std::string path = files.write("kept.bmp", bmpFile(desc));
    DecodedDib whole;
    // The reference is decoded from memory, the grid decodes below from the file, so the two ways
    // of reading are compared as well.
    ASSERT_EQ(decodeBmpFile(bmpFile(desc), whole), ImageError::None);
    const int w = whole.pixels.width, h = whole.pixels.height;
    // Covers the full picture, an inner part, the last column alone, a shrink, an enlargement both
    // ways and one of the rows only. The enlargements name source columns or rows more than once.
    // The smallest picture, 13 x 7, still leaves 8 x 3 pixels for the inner part.
    const PixelGrid grids[] = {
        PixelGrid::whole(w, h),
        PixelGrid::part(3, 2, w - 5, h - 4),
        PixelGrid::part(w - 1, 0, 1, h),
        PixelGrid::stretched(w, h, 5, 3),
        PixelGrid::stretched(w, h, 2 * w + 3, h + 5),
        PixelGrid::stretched(w, h, w, 2 * h + 1),
    };
    for (const PixelGrid& grid : grids) {
      DecodedDib kept;
      ASSERT_EQ(decodeBmpFile(path, kept, [&](int, int) { return grid; }), ImageError::None);
      // The picture's own size is reported even when fewer or more pixels are kept.
      EXPECT_EQ(kept.pictureWidth, w);
      EXPECT_EQ(kept.pictureHeight, h);
      ASSERT_EQ(kept.pixels.width, grid.width());
      ASSERT_EQ(kept.pixels.height, grid.height());
      // Counted and checked once, so a bad decode gives one failure instead of one per pixel.
      int wrong = 0;
      for (int j = 0; j < grid.height(); ++j)
        for (int i = 0; i < grid.width(); ++i)
          wrong += kept.pixels.at(i, j) != whole.pixels.at(grid.columns[i], grid.rows[j]);
      EXPECT_EQ(wrong, 0) << grid.width() << " x " << grid.height();

      // Rows handed over as they are decoded, a 24-bit picture's read into place as stored, are the same.
      const std::size_t width = static_cast<std::size_t>(grid.width());
      // Surface pixels have a zero top byte, so a row that was not handed over keeps a value no
      // pixel can match.
      std::vector<std::uint32_t> handedRows(width * grid.height(), 0xDEADBEEF);
      std::vector<std::uint8_t> stored(handedRows.size() * 3);
      bool asStored = false;
      DecodedDib handed;
      // Placed by row number, so the order in which the rows arrive does not matter.
      handed.rowSink = [&](int j, const std::uint32_t* row) { std::copy(row, row + width, &handedRows[j * width]); };
      handed.storedRows = [&](int j) {
        // Records that the decoder chose to write stored bytes, in which case handedRows still has
        // to be filled from them.
        asStored = true;
        return &stored[j * width * 3];
      };
      ASSERT_EQ(decodeBmpFile(path, handed, [&](int, int) { return grid; }), ImageError::None);
      // The stored rows lie end to end with no padding, so one call widens them all.
      if (asStored) widenBgr(stored.data(), handedRows.data(), static_cast<int>(handedRows.size()));
      EXPECT_EQ(handedRows, kept.pixels.pixels) << grid.width() << " x " << grid.height();
      // Rows that go to the caller must not be kept in the decoder's own surface too.
      EXPECT_TRUE(handed.pixels.pixels.empty());
    }
    // A stretched decode shows what StretchBlt makes of the whole picture.
    Loaded<HBITMAP> small = loadBitmapFileStretched(path, 11, 4);
    ASSERT_TRUE(small);
    HDC source = colourDC(w, h), dest = colourDC(11, 4);
    // Replaces the surface with one of the same w x h size, so the DC's bitmap keeps its
    // dimensions.
    surfaceOf(source) = whole.pixels;
    StretchBlt(dest, 0, 0, 11, 4, source, 0, 0, w, h, SRCCOPY);
    EXPECT_EQ(Objects::system().find<BitmapObject>(small.handle)->pixels.pixels, surfaceOf(dest).pixels);
  }
}

// The callback's grid is checked against the picture before use: it must have columns and rows,
// stay inside and not run backwards.
TEST_F(BitmapFileTest, AGridOutsideThePictureOrTheLimitsIsRefused) {
  const std::vector<std::uint8_t> bytes = bmpFile(
      {4, 2, 8, BI_RGB, false, kPalette, packRows({{1, 1, 1, 1}, {2, 2, 2, 2}}, 8), 4});
  MemoryBytes memory(bytes);
  // For a picture 4 wide, the first grid reaches column 4, one past the last; the second has no
  // columns; the third stays inside but its columns descend. The last one exceeds the side limit
  // and so gets a different error.
  const std::pair<PixelGrid, ImageError> cases[] = {
      {PixelGrid::part(1, 0, 4, 2), ImageError::Unsupported},
      {PixelGrid::part(0, 0, 0, 2), ImageError::Unsupported},
      {PixelGrid{{2, 1}, {0}}, ImageError::Unsupported},
      {PixelGrid::stretched(4, 2, kMaxImageSide + 1, 1), ImageError::TooLarge},
  };
  for (const auto& [grid, expected] : cases) {
    DecodedDib out;
    EXPECT_EQ(decodeBmpFile(memory, out, [&](int, int) { return grid; }), expected) << grid.width();
  }
}

TEST_F(BitmapFileTest, LoadsByHostPath) {
  base::testing::TempDir dir;
  const std::string path = dir / "leaves.bmp";
  std::vector<std::uint8_t> bytes = bmpFile({2, 1, 24, BI_RGB, false, {}, packRows({{G, B}}, 24)});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Loaded<HBITMAP> loaded = loadBitmapFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(pictureOf(loaded.handle), (std::vector<std::string>{"GB"}));
  EXPECT_EQ(loadBitmapFile(dir / "missing.bmp").error, ImageError::Unreadable);
  // A pipe named like a bitmap is refused at once, not waited on.
  const std::string pipe = dir / "pipe.bmp";
  // Asserted because without the pipe the next load would give the same error merely for a missing
  // file. Nothing writes to the pipe, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  EXPECT_EQ(loadBitmapFile(pipe).error, ImageError::Unreadable);
}

}  // namespace
}  // namespace gdi::testing
