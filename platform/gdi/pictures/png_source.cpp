// PNG through libpng: every colour type and depth, tRNS, 16 bits (scaled to
// 8), interlaced or not; eXIf orientation. Rows past the part are not read.
#include <png.h>

#include <csetjmp>
#include <memory>
#include <vector>

#include "platform/gdi/pictures/exif_orientation.h"
#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {

namespace {

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

class PngSource final : public PictureSource {
 public:
  PngSource() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngSource() override { png_destroy_read_struct(&png_, &info_, nullptr); }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    FILE* file = input.stream();
    if (!png_ || !info_) return ImageError::TooLarge;
    if (!file) return ImageError::Unreadable;
    if (setjmp(png_jmpbuf(png_))) return ImageError::Damaged;
    png_init_io(png_, file);
    // The picture decoder checks the size; libpng's own limits would call a large one damaged.
    png_set_user_limits(png_, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png_, info_);
    picture.width = static_cast<int>(png_get_image_width(png_, info_));
    picture.height = static_cast<int>(png_get_image_height(png_, info_));
    png_uint_32 exifLength = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png_, info_, &exifLength, &exif) && exif)
      picture.orientation = exifOrientation({exif, exifLength});
    return ImageError::None;
  }

  ImageError read(const PictureRect& part, int, const StoredRowSink& sink) override {
    if (setjmp(png_jmpbuf(png_))) return ImageError::Damaged;
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_bgr(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    width_ = static_cast<int>(png_get_image_width(png_, info_));
    height_ = static_cast<int>(png_get_image_height(png_, info_));
    line_.resize(static_cast<std::size_t>(width_));
    if (passes_ == 1) {
      for (int y = 0; y < part.top + part.height; ++y) {
        png_read_row(png_, reinterpret_cast<png_bytep>(line_.data()), nullptr);
        if (y >= part.top) sink(line_.data() + part.left);
      }
      // Read to the last row, the data is checked to its end (the CRCs with it).
      if (part.top + part.height == height_) png_read_end(png_, nullptr);
      return ImageError::None;
    }
    // Each pass brings some pixels of some rows; the part is gathered whole,
    // in memory that is only touched as the passes reach it.
    if (static_cast<std::int64_t>(part.width) * part.height > kMaxImagePixels) return ImageError::TooLarge;
    held_ = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(part.width) * part.height);
    for (int pass = 0; pass < passes_; ++pass) {
      for (int y = 0; y < height_; ++y) {
        png_read_row(png_, reinterpret_cast<png_bytep>(line_.data()), nullptr);
        if (y < part.top || y >= part.top + part.height || !PNG_ROW_IN_INTERLACE_PASS(y, pass)) continue;
        std::uint32_t* target = &held_[static_cast<std::size_t>(y - part.top) * part.width];
        for (int x = part.left; x < part.left + part.width; ++x)
          if (PNG_COL_IN_INTERLACE_PASS(x, pass)) target[x - part.left] = line_[x];
      }
    }
    png_read_end(png_, nullptr);
    for (int y = 0; y < part.height; ++y) sink(&held_[static_cast<std::size_t>(y) * part.width]);
    return ImageError::None;
  }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int passes_ = 1, width_ = 0, height_ = 0;
  std::vector<std::uint32_t> line_;
  std::unique_ptr<std::uint32_t[]> held_;
};

}  // namespace

std::unique_ptr<PictureSource> makePngSource() { return std::make_unique<PngSource>(); }

}  // namespace gdi::pictures
