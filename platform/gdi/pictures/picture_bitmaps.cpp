/*
 * Turns picture files into bitmap handles. Each load tries the bitmap file reader first and passes
 * the file to the picture decoder when that reader answers NotAnImage. The decoder calls back with
 * the upright size to learn what to read, fills a Surface, and the Surface becomes the bitmap.
 */
#include "platform/gdi/pictures/picture_bitmaps.h"

#include "platform/gdi/pictures/picture_decoder.h"
#include "platform/gdi/pixel_grid.h"

namespace gdi {

namespace {

Loaded<HBITMAP> fromSurface(const Surface& pixels, const DecodedPicture& decoded) {
  HBITMAP h = createBitmap(pixels, decoded.bitsPixel);
  return h ? Loaded<HBITMAP>{h, ImageError::None} : Loaded<HBITMAP>{0, ImageError::NoHandles};
}

Loaded<HBITMAP> failed(ImageError e) { return Loaded<HBITMAP>{0, e}; }

// Our own decoder reads .bmp files as the bitmap calls always have; the
// others come through the picture decoder.
bool isBmp(ImageError e) { return e != ImageError::NotAnImage; }

}  // namespace

Loaded<HBITMAP> loadPictureFile(const std::string& hostPath, std::uint32_t background) {
  if (Loaded<HBITMAP> bmp = loadBitmapFile(hostPath); bmp || isBmp(bmp.error)) return bmp;
  Surface pixels;
  DecodedPicture decoded;
  // Set by the callback below, which readPicture runs once the header is read.
  bool held = true;
  auto whole = [&](int width, int height) {
    held = width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<std::int64_t>(width) * height <= kMaxImagePixels;
    // Past what is held whole, one pixel is read: enough to tell a damaged file.
    return PictureRequest{held ? PictureRect{} : PictureRect{0, 0, 1, 1}, 0, 0, background};
  };
  // A read error comes before the size verdict, so a damaged oversized file reports its damage.
  if (ImageError e = readPicture(hostPath, whole, pixels, &decoded); e != ImageError::None) return failed(e);
  if (!held) return failed(ImageError::TooLarge);
  return fromSurface(pixels, decoded);
}

Loaded<HBITMAP> loadPictureFileStretched(const std::string& hostPath, int width, int height, std::uint32_t background) {
  if (Loaded<HBITMAP> bmp = loadBitmapFileStretched(hostPath, width, height); bmp || isBmp(bmp.error)) return bmp;
  DecodedPicture decoded;
  Surface reduced;
  // An empty region asks for the whole picture. A 1000 x 800 one wanted at 300 x 200 may be
  // reduced by min(3, 4) = 3, to 334 x 267.
  auto atLeast = [=](int, int) { return PictureRequest{{}, width, height, background}; };
  if (ImageError e = readPicture(hostPath, atLeast, reduced, &decoded); e != ImageError::None) return failed(e);
  const PixelGrid grid = PixelGrid::stretched(reduced.width, reduced.height, width, height);
  Surface pixels(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) pixels.at(i, j) = reduced.at(grid.columns[i], grid.rows[j]);
  return fromSurface(pixels, decoded);
}

ImageError probePictureFile(const std::string& hostPath) { return probePicture(hostPath); }

}  // namespace gdi
