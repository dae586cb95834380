// JPEG XL through libjxl: the picture as stored, its orientation applied by
// the picture decoder like every other format's. The library hands the
// pixels over as it decodes them, so only the part asked for is held, and
// that reduced as far as asked.
#include <jxl/decode.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "platform/gdi/pictures/loaded/loaded_formats.h"
#include "platform/gdi/pictures/memory_room.h"
#include "platform/gdi/pictures/scattered_rows.h"

namespace gdi::pictures {

namespace {

// What the library holds while it decodes, a pixel of the whole picture.
constexpr std::uint64_t kLibraryBytesPerPixel = 16;

class JxlSource final : public PictureSource {
 public:
  ~JxlSource() override {
    if (decoder_) JxlDecoderDestroy(decoder_);
  }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    bytes_ = input.all();
    if (bytes_.empty()) return ImageError::Unreadable;
    decoder_ = JxlDecoderCreate(nullptr);
    if (!decoder_) return ImageError::TooLarge;
    if (JxlDecoderSubscribeEvents(decoder_, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetKeepOrientation(decoder_, JXL_TRUE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder_, bytes_.data(), bytes_.size()) != JXL_DEC_SUCCESS)
      return ImageError::Damaged;
    JxlDecoderCloseInput(decoder_);
    if (JxlDecoderProcessInput(decoder_) != JXL_DEC_BASIC_INFO) return ImageError::Damaged;
    JxlBasicInfo info{};
    if (JxlDecoderGetBasicInfo(decoder_, &info) != JXL_DEC_SUCCESS) return ImageError::Damaged;
    if (tooLarge(info.xsize, info.ysize)) return ImageError::TooLarge;
    picture.width = static_cast<int>(info.xsize);
    picture.height = static_cast<int>(info.ysize);
    picture.orientation = static_cast<int>(info.orientation);
    pixels_ = std::uint64_t{info.xsize} * info.ysize;
    return ImageError::None;
  }

  bool decodesWhole() const override { return true; }
  bool roomToDecode() const override { return roomFor(pixels_ * kLibraryBytesPerPixel); }

  int ownReduction(int wanted) const override { return std::min(wanted, ScatteredRows::kMaxReduction); }

  ImageError read(const PictureRect& part, int reduction, const StoredRowSink& sink) override {
    // The library aborts the process when it runs out.
    if (!roomToDecode()) return ImageError::TooLarge;
    rows_.emplace(part, reduction, sink);
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    for (;;) {
      switch (JxlDecoderProcessInput(decoder_)) {
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
          if (JxlDecoderSetImageOutCallback(decoder_, &format, &JxlSource::take, this) != JXL_DEC_SUCCESS)
            return ImageError::Damaged;
          break;
        case JXL_DEC_FULL_IMAGE: return outOfMemory_ ? ImageError::TooLarge : ImageError::None;
        default: return outOfMemory_ ? ImageError::TooLarge : ImageError::Damaged;  // or data that ends early
      }
    }
  }

 private:
  // Called by the library, which no exception may cross.
  static void take(void* self, std::size_t x, std::size_t y, std::size_t count, const void* pixels) {
    JxlSource& s = *static_cast<JxlSource*>(self);
    if (s.outOfMemory_) return;
    try {
      s.rows_->add(static_cast<int>(x), static_cast<int>(y), static_cast<int>(count),
                   static_cast<const std::uint8_t*>(pixels));
    } catch (const std::bad_alloc&) {
      s.outOfMemory_ = true;
    }
  }

  std::span<const std::uint8_t> bytes_;
  JxlDecoder* decoder_ = nullptr;
  std::uint64_t pixels_ = 0;
  std::optional<ScatteredRows> rows_;
  bool outOfMemory_ = false;
};

}  // namespace

}  // namespace gdi::pictures

extern "C" gdi::pictures::PictureSource* tessivo_picture_jxl() { return new gdi::pictures::JxlSource(); }
