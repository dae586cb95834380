// TIFF through libtiff: the first page, any form its RGBA reader takes,
// read in bands of whole strips or tiles; the orientation tag.
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/gdi/pictures/loaded/loaded_formats.h"

namespace gdi::pictures {

namespace {

tsize_t readFile(thandle_t h, tdata_t data, tsize_t count) {
  return static_cast<tsize_t>(std::fread(data, 1, static_cast<std::size_t>(count), static_cast<FILE*>(h)));
}
tsize_t refuseWrite(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t seekFile(thandle_t h, toff_t offset, int whence) {
  FILE* f = static_cast<FILE*>(h);
  if (fseeko(f, static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(ftello(f));
}
int keepOpen(thandle_t) { return 0; }
toff_t fileSize(thandle_t h) {
  FILE* f = static_cast<FILE*>(h);
  const off_t at = ftello(f);
  fseeko(f, 0, SEEK_END);
  const off_t size = ftello(f);
  fseeko(f, at, SEEK_SET);
  return static_cast<toff_t>(size);
}

// The most pixels a band holds.
constexpr std::int64_t kBandPixels = 1 << 22;

// RGBA rows come with alpha multiplied in; the picture decoder composites plain alpha.
std::uint32_t fromAbgr(std::uint32_t p) {
  const unsigned a = TIFFGetA(p);
  unsigned r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
  if (a != 0 && a != 255) {
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  return static_cast<std::uint32_t>(a) << 24 | r << 16 | g << 8 | b;
}

class TiffSource final : public PictureSource {
 public:
  ~TiffSource() override {
    if (begun_) TIFFRGBAImageEnd(&image_);
    if (tiff_) TIFFClose(tiff_);
  }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    static const bool quiet = (TIFFSetErrorHandler(nullptr), TIFFSetWarningHandler(nullptr), true);
    (void)quiet;
    FILE* file = input.stream();
    if (!file) return ImageError::Unreadable;
    // "m": no mapping of the file; it is read as the rows need it.
    tiff_ = TIFFClientOpen("picture", "rm", file, readFile, refuseWrite, seekFile, keepOpen, fileSize, nullptr,
                           nullptr);
    if (!tiff_) return ImageError::Damaged;
    std::uint32_t width = 0, height = 0;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    if (!TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height))
      return ImageError::Damaged;
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_ORIENTATION, &orientation);
    if (tooLarge(width, height)) return ImageError::TooLarge;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.orientation = orientation;
    return ImageError::None;
  }

  ImageError read(const PictureRect& part, int, const StoredRowSink& sink) override {
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff_, message)) return ImageError::Unsupported;
    // Stopping at the first error: a strip that cannot be read is no picture.
    if (!TIFFRGBAImageBegin(&image_, tiff_, 1, message)) return ImageError::Damaged;
    begun_ = true;
    // The rows as stored: the picture decoder turns them upright.
    image_.orientation = ORIENTATION_TOPLEFT;
    image_.req_orientation = ORIENTATION_TOPLEFT;
    std::uint32_t unit = 0;
    if (!TIFFGetField(tiff_, TIFFIsTiled(tiff_) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &unit) || unit == 0)
      unit = 1;
    const int band = static_cast<int>(
        std::clamp<std::int64_t>(std::min<std::int64_t>(unit, kBandPixels / part.width), 1, part.height));
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(part.width) * band);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(part.width));
    for (int y = part.top; y < part.top + part.height; y += band) {
      const int rows = std::min(band, part.top + part.height - y);
      image_.row_offset = y;
      image_.col_offset = part.left;
      if (!TIFFRGBAImageGet(&image_, raster.data(), static_cast<std::uint32_t>(part.width),
                            static_cast<std::uint32_t>(rows)))
        return ImageError::Damaged;
      for (int r = 0; r < rows; ++r) {
        const std::uint32_t* p = &raster[static_cast<std::size_t>(r) * part.width];
        for (int x = 0; x < part.width; ++x) row[x] = fromAbgr(p[x]);
        sink(row.data());
      }
    }
    return ImageError::None;
  }

 private:
  TIFF* tiff_ = nullptr;
  TIFFRGBAImage image_{};
  bool begun_ = false;
};

}  // namespace

}  // namespace gdi::pictures

extern "C" gdi::pictures::PictureSource* tessivo_picture_tiff() { return new gdi::pictures::TiffSource(); }
