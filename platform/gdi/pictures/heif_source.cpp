// HEIC and AVIF through libheif: the primary image, with the library's
// transforms (rotation, mirroring, cropping) applied, so it comes upright.
#include <libheif/heif.h>

#include <memory>
#include <vector>

#include "platform/gdi/pictures/format_sources.h"
#include "platform/gdi/pictures/memory_room.h"

namespace gdi::pictures {

namespace {

// What the library and its decoders hold, a pixel of the whole picture.
constexpr std::uint64_t kLibraryBytesPerPixel = 10;

class HeifSource final : public PictureSource {
 public:
  ~HeifSource() override {
    if (image_) heif_image_release(image_);
    if (handle_) heif_image_handle_release(handle_);
    if (context_) heif_context_free(context_);
  }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    std::span<const std::uint8_t> bytes = input.all();
    if (bytes.empty()) return ImageError::Unreadable;
    context_ = heif_context_alloc();
    if (!context_) return ImageError::TooLarge;
    if (heif_context_read_from_memory_without_copy(context_, bytes.data(), bytes.size(), nullptr).code != heif_error_Ok)
      return ImageError::Damaged;
    if (heif_context_get_number_of_top_level_images(context_) < 1) return ImageError::Damaged;
    if (heif_context_get_primary_image_handle(context_, &handle_).code != heif_error_Ok) return ImageError::Damaged;
    picture.width = heif_image_handle_get_width(handle_);
    picture.height = heif_image_handle_get_height(handle_);
    return ImageError::None;
  }

  bool decodesWhole() const override { return true; }
  bool roomToDecode() const override {
    const std::uint64_t pixels = static_cast<std::uint64_t>(heif_image_handle_get_width(handle_)) *
                                 static_cast<std::uint64_t>(heif_image_handle_get_height(handle_));
    return roomFor(pixels * kLibraryBytesPerPixel);
  }

  ImageError read(const PictureRect& part, int, const StoredRowSink& sink) override {
    // The library decodes whole pictures only: three bytes a pixel where
    // there is no alpha to keep.
    const bool alpha = heif_image_handle_has_alpha_channel(handle_);
    const int bytesPixel = alpha ? 4 : 3;
    // Its failures for want of memory are told apart from damage by none of its error codes.
    if (!roomToDecode()) return ImageError::TooLarge;
    heif_error e = heif_decode_image(handle_, &image_, heif_colorspace_RGB,
                                     alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    if (e.code == heif_error_Memory_allocation_error) return ImageError::TooLarge;
    if (e.code != heif_error_Ok || !image_) return ImageError::Damaged;
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image_, heif_channel_interleaved, &stride);
    if (!plane || heif_image_get_width(image_, heif_channel_interleaved) < part.left + part.width ||
        heif_image_get_height(image_, heif_channel_interleaved) < part.top + part.height)
      return ImageError::Damaged;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(part.width));
    for (int y = part.top; y < part.top + part.height; ++y) {
      const std::uint8_t* p = plane + static_cast<std::size_t>(y) * stride +
                              static_cast<std::size_t>(part.left) * bytesPixel;
      for (int x = 0; x < part.width; ++x, p += bytesPixel)
        row[x] = (alpha ? static_cast<std::uint32_t>(p[3]) << 24 : 0xFF000000u) |
                 static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
      sink(row.data());
    }
    return ImageError::None;
  }

 private:
  heif_context* context_ = nullptr;
  heif_image_handle* handle_ = nullptr;
  heif_image* image_ = nullptr;
};

}  // namespace

std::unique_ptr<PictureSource> makeHeifSource() { return std::make_unique<HeifSource>(); }

}  // namespace gdi::pictures
