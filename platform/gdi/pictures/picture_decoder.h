// Reading a picture file of any format the system shows (BMP, JPEG, PNG,
// WebP, GIF, HEIC/AVIF, JPEG XL, TIFF), told apart by its content, never by
// its name.
//
// Every caller sees the upright picture: a stored orientation (EXIF 1-8, the
// HEIF transforms) is applied before anything reaches it, and transparent
// pixels come composited over the background the caller names. The caller
// says, once the picture's upright size is known, which part of it it needs
// and the smallest size it needs that part at; the decoder reads only that
// part and reduces it by a whole factor (the format's own scaled decoding
// where it has one, else an average of k x k pixels) as far as the result
// stays at least that size. So a 48-megapixel photo shown on a 1920 x 1080
// screen costs about what the screen shows, and the caller resamples the
// rows it gets to the exact size it draws.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/base/win16.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The largest picture shown: kMaxPictureSide and kMaxPicturePixels
// (bitmap_files.h).

// A rectangle of the upright picture, in its pixels.
struct PictureRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// What the caller needs of a picture, chosen once its upright size is known.
struct PictureRequest {
  // Must lie inside the picture (else Unsupported); empty: the whole picture.
  PictureRect region;
  // The result stays at least this size (0: at the region's full size); it
  // is never larger than the region.
  int minWidth = 0, minHeight = 0;
  // What transparent pixels are composited over, 0x00RRGGBB.
  std::uint32_t background = 0;
};
using PictureRequestChoice = std::function<PictureRequest(int width, int height)>;

// What the rows delivered are, known before the first of them.
struct DecodedPicture {
  int pictureWidth = 0, pictureHeight = 0;  // the whole upright picture
  PictureRect region;                       // the part the rows show: the one asked for, widened to
                                            // whole blocks of `reduction` pixels a side
  int width = 0, height = 0;                // of the rows: the region reduced by `reduction`
  int reduction = 1;                        // row pixel (x, y) stands for the region's k x k pixels at (k x, k y)
  BYTE bitsPixel = 24;                      // the file's own depth, as a bitmap keeps it (1, 4, 8 or 24)
};

struct PictureTarget {
  // Empty: the whole picture at full size, over black.
  PictureRequestChoice choose;
  // Told once the rows' size is known, before the first row (may be empty).
  std::function<void(const DecodedPicture&)> begin;
  // Each row once, top to bottom, `width` pixels 0x00RRGGBB, valid only
  // during the call.
  std::function<void(int row, const std::uint32_t* pixels)> row;
  // May be set beside `row`: where a row goes as three bytes a pixel (blue,
  // green, red), `width` of them. A picture whose file holds its rows so, and
  // whose rows need no blending, reduction or turning, is read into them
  // straight, each once in any order, and `row` is not called.
  std::function<std::uint8_t*(int row)> bgrRow;
};

// None, or: Unreadable (cannot be opened or read), NotAnImage (no format the
// system reads), Unsupported (a form of one it does not), Damaged (broken or
// cut short within the part read: what is shown is never cut off), TooLarge (past the
// limits above, or the file past what any picture within them needs).
// No library's error escapes, and a hostile header costs no more time than
// its data does.
ImageError decodePicture(const std::string& hostPath, const PictureTarget& target, DecodedPicture& out);
ImageError decodePicture(std::span<const std::uint8_t> bytes, const PictureTarget& target, DecodedPicture& out);

// Whether the picture can be shown, as far as its header and first row tell;
// where the first row costs the whole picture's decoding, as far as its header
// and the memory that decoding needs tell. A fault found later is the reader's.
ImageError probePicture(const std::string& hostPath);

// The same into one surface of the rows' size.
ImageError readPicture(const std::string& hostPath, const PictureRequestChoice& choose, Surface& out,
                       DecodedPicture* decoded = nullptr);

}  // namespace gdi
