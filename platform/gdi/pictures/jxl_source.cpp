// JPEG XL through libjxl: the picture as stored, its orientation applied by
// the picture decoder like every other format's.
#include <jxl/decode.h>

#include <memory>
#include <vector>

#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {

namespace {

// One decoder serves both calls: open runs it up to the basic info, and read resumes it from there
// to the first full image, so read must follow a successful open.
class JxlSource final : public PictureSource {
 public:
  ~JxlSource() override {
    if (decoder_) JxlDecoderDestroy(decoder_);
  }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    // Kept as a view, not a copy: the decoder goes on reading these bytes during read, so they
    // must stay valid until then.
    bytes_ = input.all();
    if (bytes_.empty()) return ImageError::Unreadable;
    decoder_ = JxlDecoderCreate(nullptr);
    if (!decoder_) return ImageError::TooLarge;
    // Keeping the orientation stops the library from turning the pixels itself; otherwise the
    // orientation reported below would be applied a second time.
    if (JxlDecoderSubscribeEvents(decoder_, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetKeepOrientation(decoder_, JXL_TRUE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder_, bytes_.data(), bytes_.size()) != JXL_DEC_SUCCESS)
      return ImageError::Damaged;
    // Tells the decoder that no more input will come, so that it can judge data that stops early.
    JxlDecoderCloseInput(decoder_);
    if (JxlDecoderProcessInput(decoder_) != JXL_DEC_BASIC_INFO) return ImageError::Damaged;
    JxlBasicInfo info{};
    if (JxlDecoderGetBasicInfo(decoder_, &info) != JXL_DEC_SUCCESS) return ImageError::Damaged;
    // Checked while the sides are still unsigned, before they are narrowed to int.
    if (tooLarge(info.xsize, info.ysize)) return ImageError::TooLarge;
    picture.width = static_cast<int>(info.xsize);
    picture.height = static_cast<int>(info.ysize);
    picture.orientation = static_cast<int>(info.orientation);
    return ImageError::None;
  }

  ImageError read(const PictureRect& part, int, const StoredRowSink& sink) override {
    JxlBasicInfo info{};
    JxlDecoderGetBasicInfo(decoder_, &info);
    // The limit counts the whole picture, however small the part, because the buffer below holds
    // all of it.
    if (static_cast<std::int64_t>(info.xsize) * info.ysize > kMaxWholeDecodePixels) return ImageError::TooLarge;
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    // Only touched as the decoder writes it, so a header's claim costs nothing before its data.
    std::unique_ptr<std::uint8_t[]> pixels;
    for (;;) {
      switch (JxlDecoderProcessInput(decoder_)) {
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
          std::size_t size = 0;
          // The row arithmetic below needs tightly packed pixels of four bytes: 100 by 50 must
          // give exactly 20000.
          if (JxlDecoderImageOutBufferSize(decoder_, &format, &size) != JXL_DEC_SUCCESS ||
              size != static_cast<std::size_t>(info.xsize) * info.ysize * 4)
            return ImageError::Damaged;
          pixels = std::make_unique_for_overwrite<std::uint8_t[]>(size);
          if (JxlDecoderSetImageOutBuffer(decoder_, &format, pixels.get(), size) != JXL_DEC_SUCCESS)
            return ImageError::Damaged;
          break;
        }
        // Returning at the first full image means that later frames of an animation are not
        // decoded.
        case JXL_DEC_FULL_IMAGE: {
          std::vector<std::uint32_t> row(static_cast<std::size_t>(part.width));
          for (int y = part.top; y < part.top + part.height; ++y) {
            // In a picture 100 wide, row 2 from column 10 starts at byte (200 + 10) * 4 = 840.
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * info.xsize + part.left) * 4];
            for (int x = 0; x < part.width; ++x, p += 4)
              row[x] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                       static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            sink(row.data());
          }
          return ImageError::None;
        }
        default: return ImageError::Damaged;  // an error, or data that ends early
      }
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
  JxlDecoder* decoder_ = nullptr;
};

}  // namespace

std::unique_ptr<PictureSource> makeJxlSource() { return std::make_unique<JxlSource>(); }

}  // namespace gdi::pictures
