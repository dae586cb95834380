// Picture files of every format (told by content): any bytes through the
// picture decoder. From memory and from a file a picture decodes the same;
// the rows come once each, in order, of the size announced; a part at a
// reduced size is at least the size asked and no larger than the part; the
// probe refuses no picture that decodes, and tells the same of what is no
// picture; the bitmaps made of it are all released.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzing/harness.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pictures/picture_bitmaps.h"
#include "platform/gdi/pictures/picture_decoder.h"

namespace {

using gdi::DecodedPicture;
using gdi::ImageError;
using gdi::PictureRequest;

// What a decode leaves for comparing: a hash stands in for the pixels, so no rows are kept.
struct Decoded {
  ImageError error = ImageError::None;
  DecodedPicture info;
  std::uint64_t hash = 1469598103934665603ull;  // of every row's pixels
};

// The request a picture's own last bytes choose: a part of it, a smallest size.
PictureRequest requestFrom(fuzz::Bytes bytes, int width, int height) {
  // Counts back from the last byte, which is at(0); an input too short for it gives 7.
  auto at = [&](std::size_t back) { return bytes.size() > back ? bytes[bytes.size() - 1 - back] : 7u; };
  PictureRequest r;
  // Dividing by 256 keeps the corner inside the picture: at width 100, byte 255 gives 25500 / 256
  // = 99, the last column.
  r.region.left = static_cast<int>(at(0) * static_cast<unsigned>(width) / 256);
  r.region.top = static_cast<int>(at(1) * static_cast<unsigned>(height) / 256);
  // Dividing by 255 lets the largest byte reach the far edge, and the 1 added keeps the part from
  // being empty. At width 100 and left 40, byte 0 gives 1 and byte 255 gives 1 + 59 = 60, ending
  // at 100.
  r.region.width = 1 + static_cast<int>(at(2) * static_cast<unsigned>(width - r.region.left - 1) / 255);
  r.region.height = 1 + static_cast<int>(at(3) * static_cast<unsigned>(height - r.region.top - 1) / 255);
  r.minWidth = 1 + static_cast<int>(at(4) % 64);
  r.minHeight = 1 + static_cast<int>(at(5) % 64);
  r.background = 0x123456;
  return r;
}

// Runs one decode and checks the decoder's calls: begin once, before the first row, then the rows
// from 0 up. Source is the input's bytes or a file's path, so both ways pass the same checks.
template <class Source>
Decoded decode(const Source& source, const gdi::PictureRequestChoice& choose) {
  Decoded d;
  bool begun = false;
  int next = 0;
  gdi::PictureTarget target;
  target.choose = choose;
  target.begin = [&](const DecodedPicture& info) {
    FUZZ_CHECK(!begun, "told twice of the rows' size");
    begun = true;
    d.info = info;
  };
  target.row = [&](int y, const std::uint32_t* pixels) {
    // next moves on inside this check, and the height is the one begin stored, so begin must come
    // first.
    FUZZ_CHECK(begun && y == next++ && y < d.info.height, "a row out of order or past the announced height");
    for (int x = 0; x < d.info.width; ++x) {
      FUZZ_CHECK((pixels[x] >> 24) == 0, "a pixel with bits above its colour");
      // Multiplying after the exclusive or makes the order of pixels count. Row ends do not enter
      // the hash: 2 x 8 and 4 x 4 pixels in the same sequence hash alike, so run compares widths
      // too.
      d.hash = (d.hash ^ pixels[x]) * 1099511628211ull;
    }
  };
  d.error = gdi::decodePicture(source, target, d.info);
  // A decode that fails may stop after some rows, so the count is held to the height only on
  // success.
  if (d.error == ImageError::None) FUZZ_CHECK(next == d.info.height, "fewer rows than announced");
  return d;
}

void run(fuzz::Bytes bytes) {
  static base::testing::TempDir dir;
  const std::string path = dir / "fuzz.picture";
  base::testing::writeAll(path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::size_t objectsBefore = gdi::Objects::system().liveCount();

  // At most 256 x 256 of it: enough to reach every row decoder, quick for any size claimed.
  auto small = [](int width, int height) { return PictureRequest{{}, std::min(width, 256), std::min(height, 256), 0}; };
  const Decoded fromMemory = decode(bytes, small), fromFile = decode(path, small);
  FUZZ_CHECK(fromMemory.error == fromFile.error, "memory and file decodes disagree on the error");
  const ImageError probed = gdi::probePicture(path);
  // Only NotAnImage has to match here: a damaged picture may pass the probe and still fail to
  // decode with another error.
  FUZZ_CHECK((probed == ImageError::NotAnImage) == (fromFile.error == ImageError::NotAnImage),
             "the probe and the decode disagree on whether it is a picture");
  if (fromMemory.error != ImageError::None) return;
  FUZZ_CHECK(probed == ImageError::None, "the probe refuses a picture that decodes");
  FUZZ_CHECK(fromMemory.hash == fromFile.hash && fromMemory.info.width == fromFile.info.width,
             "memory and file decodes give other pictures");
  const DecodedPicture& whole = fromMemory.info;
  FUZZ_CHECK(whole.pictureWidth > 0 && whole.pictureWidth <= gdi::kMaxPictureSide && whole.pictureHeight > 0 &&
                 whole.pictureHeight <= gdi::kMaxPictureSide,
             "a picture outside the limits decoded");

  PictureRequest asked;
  // The assignment keeps the request as well as returning it, so that the checks below know what
  // was asked.
  const Decoded part = decode(bytes, [&](int width, int height) { return asked = requestFrom(bytes, width, height); });
  FUZZ_CHECK(part.error == ImageError::None, "a part of a picture that decodes does not");
  const gdi::PictureRect& r = part.info.region;
  // The decoder may choose a larger region, but it has to contain the one asked: for columns 10 to
  // 29, columns 8 to 31 will do.
  FUZZ_CHECK(r.left <= asked.region.left && r.top <= asked.region.top &&
                 r.left + r.width >= asked.region.left + asked.region.width &&
                 r.top + r.height >= asked.region.top + asked.region.height,
             "the rows do not cover the part asked for");
  FUZZ_CHECK(part.info.width <= r.width && part.info.height <= r.height, "the rows are larger than their part");
  // The smallest size counts only up to the part's own size: with 64 asked of a part 10 wide, 10
  // is enough.
  FUZZ_CHECK(part.info.width >= std::min(asked.minWidth, asked.region.width) &&
                 part.info.height >= std::min(asked.minHeight, asked.region.height),
             "the rows are smaller than asked");

  gdi::Loaded<HBITMAP> stretched = gdi::loadPictureFileStretched(path, 7, 5, 0);
  FUZZ_CHECK(stretched, "a picture that decodes gives no stretched bitmap");
  // The bitmap has to go before the count below, or it would itself be an object left behind.
  DeleteObject(stretched.handle);
  FUZZ_CHECK(gdi::Objects::system().liveCount() == objectsBefore, "objects left behind");
}

// The initializer does the registering. Strings holding a zero byte are given with their length,
// since a plain literal would end at the zero.
const bool registered = fuzz::registerHarness({"pictures",
                                               run,
                                               1 << 16,
                                               {"BM",
                                                std::string("\xFF\xD8\xFF", 3),
                                                "\x89PNG\r\n\x1A\n",
                                                "GIF89a",
                                                "RIFF",
                                                "WEBP",
                                                "VP8 ",
                                                "VP8L",
                                                "VP8X",
                                                "EXIF",
                                                "ftyp",
                                                "heic",
                                                "avif",
                                                "mif1",
                                                std::string("\xFF\x0A", 2),
                                                std::string("II*\0", 4),
                                                std::string("MM\0*", 4),
                                                "IHDR",
                                                "IDAT",
                                                "eXIf",
                                                "Exif",
                                                std::string("\x01\x12", 2)}});

}  // namespace
