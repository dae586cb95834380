// Bitmap and icon files (.bmp in every depth and run-length form, packed
// DIBs, .ico): any bytes through every decoder. Read from memory and from a
// file piece by piece, a picture decodes the same; the pixels a stretch keeps
// are those of the whole picture; a decoded picture written again as a
// 24-bit file decodes to the same pixels; the objects made are all released.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzzing/harness.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/boot/bmp_writer.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_icon.h"
#include "platform/gdi/gdi_objects.h"

namespace {

using fuzz::printable;

using gdi::DecodedDib;
using gdi::ImageError;

// Limit for the checks that visit each pixel: 256 x 256 is still tested, 257 x 256 is not. A short
// run-length file can describe a far larger picture.
constexpr int kRoundTripPixels = 1 << 16;

// Compares the stated depth and picture size as well as the pixels, so a path that fills these
// fields differently is noticed.
bool samePicture(const DecodedDib& a, const DecodedDib& b) {
  return a.pixels.width == b.pixels.width && a.pixels.height == b.pixels.height && a.pixels.pixels == b.pixels.pixels &&
         a.bitsPixel == b.bitsPixel && a.pictureWidth == b.pictureWidth && a.pictureHeight == b.pictureHeight;
}

// Decodes the file again while keeping only the rows and columns the grid selects, then compares
// each kept pixel with its source in the full decode. `whole` must come from the same file, as the
// grid is built from its size.
void checkStretch(const std::string& path, const DecodedDib& whole, int width, int height) {
  gdi::PixelGrid grid = gdi::PixelGrid::stretched(whole.pixels.width, whole.pixels.height, width, height);
  DecodedDib kept;
  // The callback ignores the size it is offered, since the grid was already made from the known
  // one.
  ImageError e = gdi::decodeBmpFile(path, kept, [&](int, int) { return grid; });
  FUZZ_CHECK(e == ImageError::None, "the stretched decode failed where the whole one did not");
  FUZZ_CHECK(kept.pixels.width == width && kept.pixels.height == height, "stretched to another size");
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      FUZZ_CHECK(kept.pixels.at(i, j) == whole.pixels.at(grid.columns[i], grid.rows[j]),
                 "stretched pixel " + std::to_string(i) + "," + std::to_string(j) + " differs");
}

// Only pixels are compared, not samePicture(): the source may have another depth, while the
// rewritten file has 24 bits.
void checkRewrite(const DecodedDib& whole) {
  boot::BmpPicture picture{whole.pixels.width, whole.pixels.height, {}, whole.pixels.pixels};
  std::vector<std::uint8_t> file = boot::encodeBmp(picture, boot::BmpForm::Rgb24);
  DecodedDib again;
  FUZZ_CHECK(gdi::decodeBmpFile(file, again) == ImageError::None, "a written 24-bit file does not decode");
  FUZZ_CHECK(again.pixels.pixels == whole.pixels.pixels, "a written 24-bit file decodes to other pixels");
}

void run(fuzz::Bytes bytes) {
  // One folder serves all runs; the file in it is written anew for each input.
  static base::testing::TempDir dir;
  const std::string path = dir / "fuzz.bmp";
  base::testing::writeAll(path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Taken afresh in each run, so objects left by a run that a failed check cut short do not count
  // against the next one.
  const std::size_t objectsBefore = gdi::Objects::system().liveCount();

  DecodedDib fromMemory, fromFile;
  ImageError memoryError = gdi::decodeBmpFile(bytes, fromMemory);
  ImageError fileError = gdi::decodeBmpFile(path, fromFile);
  // Holds for broken files too: both ways must give the same error, not merely both fail.
  FUZZ_CHECK(memoryError == fileError, "memory and file decodes disagree on the error");
  if (memoryError == ImageError::None) {
    FUZZ_CHECK(samePicture(fromMemory, fromFile), "memory and file decodes give other pictures");
    const int w = fromMemory.pixels.width, h = fromMemory.pixels.height;
    // Widened before multiplying, because a width and height of 65536 each would overflow int.
    if (static_cast<long long>(w) * h <= kRoundTripPixels) {
      // Sizes from the last bytes, so the picture's own bytes choose them.
      unsigned a = bytes.size() > 1 ? bytes[bytes.size() - 1] : 3, b = bytes.size() > 2 ? bytes[bytes.size() - 2] : 5;
      // The remainder plus one gives 1 to 40, so no side is 0. A last byte of 82 gives 82 % 40 = 2
      // and a width of 3; an input of one byte or none falls back to 3, a width of 4.
      checkStretch(path, fromMemory, 1 + static_cast<int>(a % 40), 1 + static_cast<int>(b % 40));
      checkRewrite(fromMemory);
    }
  }

  // Checked in one direction only: what decodes must load with the same pixels, while a load of
  // bytes that failed to decode is not judged, just released.
  gdi::Loaded<HBITMAP> bitmap = gdi::loadBitmapMemory(bytes);
  if (memoryError == ImageError::None) {
    FUZZ_CHECK(bitmap, "a file that decodes does not load as a bitmap");
    auto* object = gdi::Objects::system().find<gdi::BitmapObject>(bitmap.handle);
    FUZZ_CHECK(object && object->pixels.pixels == fromMemory.pixels.pixels, "the bitmap holds other pixels");
  }
  if (bitmap) DeleteObject(bitmap.handle);
  // Nothing is checked about the result here; the call exercises the stretching loader, and its
  // object must be released for the count at the end.
  gdi::Loaded<HBITMAP> stretched = gdi::loadBitmapFileStretched(path, 7, 5);
  if (stretched) DeleteObject(stretched.handle);

  DecodedDib packed, iconImage;
  // The result is dropped on purpose of coverage: any error is acceptable for arbitrary bytes.
  gdi::decodePackedDib(bytes, packed);
  if (gdi::decodeIconImage(bytes, iconImage) == ImageError::None)
    FUZZ_CHECK(iconImage.mask.width == iconImage.pixels.width && iconImage.mask.height == iconImage.pixels.height,
               "an icon's mask and colours differ in size");
  gdi::Loaded<HICON> icon = gdi::loadIconMemory(bytes);
  gdi::Loaded<HICON> iconFile = gdi::loadIconFile(path);
  // Compares only whether both loads succeeded, not the icons themselves.
  FUZZ_CHECK(static_cast<bool>(icon) == static_cast<bool>(iconFile), "memory and file icon loads disagree");
  if (icon) DestroyIcon(icon.handle);
  if (iconFile) DestroyIcon(iconFile.handle);
  // Must stay last, after each handle above has been released.
  FUZZ_CHECK(gdi::Objects::system().liveCount() == objectsBefore, "objects left behind");
}

// Initialising this constant registers the harness before main() looks it up by name. Tokens
// holding zero bytes are given with their length, as a plain literal would end at the first zero.
// Inputs may reach 65536 bytes instead of the default 4096.
const bool registered = fuzz::registerHarness(
    {"bitmaps",
     run,
     1 << 16,
     {"BM", std::string("\x28\0\0\0", 4), std::string("\x0C\0\0\0", 4), std::string("\0\0\x01\0", 4),
      std::string("\x01\0", 2), std::string("\x04\0", 2), std::string("\x08\0", 2), std::string("\x18\0", 2),
      std::string("\x01\0\0\0", 4), std::string("\x02\0\0\0", 4), std::string("\0\0", 2), std::string("\0\x01", 2),
      std::string("\0\x02", 2)}});

}  // namespace
