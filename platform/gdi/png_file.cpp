/*
 * Writes surfaces as 8-bit PNG through libpng and reads PNG files back into surfaces. The writers
 * differ in how they open the file and which flags they pass; they share one routine that takes
 * ownership of the file, so it is closed on every return. Libpng reports errors by jumping back to
 * a setjmp point, and both directions use that point to free its structures and turn the error
 * into a plain failed result.
 */
#include "platform/gdi/png_file.h"

#include <png.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace gdi {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// RGB, or RGBA with the alpha in the pixels' top byte.
bool writePixels(const Surface& surface, File file, bool withAlpha, bool quick) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const int channels = withAlpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * channels);
  // When a later libpng call fails, control comes back here with a non-zero result, so this branch
  // is the cleanup for everything below it.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // These settings must be in place before the header and rows are written. They change size and
  // speed, not the decoded pixels.
  if (quick) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  }
  png_write_info(png, info);
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      std::uint32_t p = surface.at(x, y);
      png_byte* out = &row[static_cast<std::size_t>(x) * channels];
      // PNG wants red first: pixel 0x80112233 goes out as 11 22 33, then 80 when alpha is kept.
      out[0] = static_cast<png_byte>(p >> 16);
      out[1] = static_cast<png_byte>(p >> 8);
      out[2] = static_cast<png_byte>(p);
      if (withAlpha) out[3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may still fail to reach the disk, and the closer ignores the result of fclose,
  // so the flush decides success.
  return std::fflush(file.get()) == 0;
}

}  // namespace

bool writePng(const Surface& surface, const std::string& hostPath, bool quick) {
  return writePixels(surface, File(std::fopen(hostPath.c_str(), "wb")), false, quick);
}

bool writePngTo(const Surface& surface, int fd, bool quick) {
  // Closing the stream closes its descriptor, so it gets a duplicate and the caller's stays open.
  // Both share one file position, so writing starts where `fd` stands.
  const int own = dup(fd);
  File file(own >= 0 ? fdopen(own, "wb") : nullptr);
  // A failed fdopen leaves the duplicate open with no stream to own it.
  if (!file && own >= 0) close(own);
  return writePixels(surface, std::move(file), false, quick);
}

bool writePngWithAlpha(const Surface& surface, const std::string& hostPath) {
  return writePixels(surface, File(std::fopen(hostPath.c_str(), "wb")), true, false);
}

std::optional<Surface> readPng(const std::string& hostPath) {
  File file(std::fopen(hostPath.c_str(), "rb"));
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  // Declared before setjmp so that an error's jump back never skips them.
  Surface surface;
  std::vector<png_byte> image;
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Palette, low-depth grey, 16-bit and alpha images all become three bytes per pixel. The
  // requests must precede png_read_update_info, which makes the row size checked below describe
  // the converted rows.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Bounds both sides and the area before anything is allocated: 8192 x 8192 is exactly 1 << 26
  // and passes, 32767 x 2049 does not. The row size must match the packed layout that the row
  // pointers assume.
  if (w == 0 || h == 0 || w > 32767 || h > 32767 || std::uint64_t{w} * h > (1u << 26) ||
      png_get_rowbytes(png, info) != w * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  surface.resize(static_cast<int>(w), static_cast<int>(h));
  image.resize(static_cast<std::size_t>(w) * h * 3);
  rows.resize(h);
  // The pointers lead into `image`, so it must not be resized until the read is done.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.data() + static_cast<std::size_t>(y) * w * 3;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    surface.pixels[i] = (static_cast<std::uint32_t>(image[i * 3]) << 16) |
                        (static_cast<std::uint32_t>(image[i * 3 + 1]) << 8) | image[i * 3 + 2];
  }
  return surface;
}

}  // namespace gdi
