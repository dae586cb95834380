// HEIC and AVIF through libheif: the primary image, with the library's
// transforms (rotation, mirroring, cropping) applied, so it comes upright.
#include <libheif/heif.h>

#include <memory>
#include <vector>

#include "platform/gdi/pictures/loaded/loaded_formats.h"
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
    // Its failures for want of memory are told apart from damage by none of its error codes.
    if (!roomToDecode()) return ImageError::TooLarge;
    const bool alpha = heif_image_handle_has_alpha_channel(handle_);
    Planes planes;
    // The library decodes whole pictures only. Of 8 bits a sample, it gives
    // them in planes of their own (RGB or grey), with one copy fewer than
    // in any interleaved form; else three or four bytes a pixel.
    if (heif_image_handle_get_luma_bits_per_pixel(handle_) == 8) {
      if (ImageError e = decode(heif_colorspace_undefined, heif_chroma_undefined); e != ImageError::None) return e;
      if (!planar(part, alpha, planes)) {
        heif_image_release(image_);
        image_ = nullptr;
      }
    }
    if (!image_) {
      const heif_chroma chroma = alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
      if (ImageError e = decode(heif_colorspace_RGB, chroma); e != ImageError::None) return e;
      if (!interleaved(part, alpha, planes)) return ImageError::Damaged;
    }
    std::vector<std::uint32_t> row(static_cast<std::size_t>(part.width));
    for (int y = part.top; y < part.top + part.height; ++y) {
      auto at = [&](const Channel& c) {
        return c.data + static_cast<std::size_t>(y) * c.stride + static_cast<std::size_t>(part.left) * planes.step;
      };
      const std::uint8_t *r = at(planes.r), *g = at(planes.g), *b = at(planes.b);
      const std::uint8_t* a = alpha ? at(planes.a) : nullptr;
      for (int x = 0; x < part.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(x) * planes.step;
        row[x] = (a ? static_cast<std::uint32_t>(a[i]) << 24 : 0xFF000000u) | static_cast<std::uint32_t>(r[i]) << 16 |
                 static_cast<std::uint32_t>(g[i]) << 8 | b[i];
      }
      sink(row.data());
    }
    return ImageError::None;
  }

 private:
  struct Channel {
    const std::uint8_t* data = nullptr;
    int stride = 0;
  };
  // Where each sample of a pixel is: `step` bytes from the pixel before.
  struct Planes {
    Channel r, g, b, a;
    int step = 1;
  };

  ImageError decode(heif_colorspace space, heif_chroma chroma) {
    const heif_error e = heif_decode_image(handle_, &image_, space, chroma, nullptr);
    if (e.code == heif_error_Memory_allocation_error) return ImageError::TooLarge;
    return e.code == heif_error_Ok && image_ ? ImageError::None : ImageError::Damaged;
  }

  // The channel, of 8 bits a sample, covering the part.
  bool channel(heif_channel which, const PictureRect& part, Channel& out) const {
    out.data = heif_image_get_plane_readonly(image_, which, &out.stride);
    return out.data && heif_image_get_bits_per_pixel_range(image_, which) == 8 &&
           heif_image_get_width(image_, which) >= part.left + part.width &&
           heif_image_get_height(image_, which) >= part.top + part.height;
  }

  bool planar(const PictureRect& part, bool alpha, Planes& out) const {
    out.step = 1;
    if (alpha && !channel(heif_channel_Alpha, part, out.a)) return false;
    switch (heif_image_get_colorspace(image_)) {
      case heif_colorspace_RGB:
        return heif_image_get_chroma_format(image_) == heif_chroma_444 && channel(heif_channel_R, part, out.r) &&
               channel(heif_channel_G, part, out.g) && channel(heif_channel_B, part, out.b);
      case heif_colorspace_monochrome:
        if (!channel(heif_channel_Y, part, out.r)) return false;
        out.g = out.b = out.r;
        return true;
      default: return false;
    }
  }

  bool interleaved(const PictureRect& part, bool alpha, Planes& out) const {
    Channel all;
    if (!channel(heif_channel_interleaved, part, all)) return false;
    out.step = alpha ? 4 : 3;
    out.r = all;
    out.g = Channel{all.data + 1, all.stride};
    out.b = Channel{all.data + 2, all.stride};
    out.a = Channel{all.data + 3, all.stride};
    return true;
  }

  heif_context* context_ = nullptr;
  heif_image_handle* handle_ = nullptr;
  heif_image* image_ = nullptr;
};

}  // namespace

}  // namespace gdi::pictures

extern "C" gdi::pictures::PictureSource* tessivo_picture_heif() { return new gdi::pictures::HeifSource(); }
