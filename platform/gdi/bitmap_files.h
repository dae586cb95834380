// Loading .bmp and .ico files (by host path or from memory) into objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/base/win16.h"
#include "platform/gdi/surface.h"

namespace gdi {

enum class ImageError {
  None,
  Unreadable,   // the file cannot be opened or read
  NotAnImage,   // wrong signature or header size
  Unsupported,  // a valid form this system does not read
  Damaged,      // inconsistent sizes, offsets, palette or pixel data
  TooLarge,     // beyond the dimension or pixel budget
  NoHandles,    // the object table is full
};

// Dimension limits for decoded images held whole; larger ones are refused
// before anything is allocated. A side fits the 16-bit sizes of a bitmap;
// the pixel budget bounds the memory.
constexpr int kMaxImageSide = 32767;
constexpr std::int64_t kMaxImagePixels = 4096LL * 4096LL;
// Larger than any file whose picture fits the pixel budget.
constexpr std::uint64_t kMaxFileBytes = 4 * static_cast<std::uint64_t>(kMaxImagePixels) + (1u << 20);
// The largest picture read at all, of which only a part or a reduction is
// held; past either, decoding stops with TooLarge before anything of the
// picture's size is allocated.
constexpr int kMaxPictureSide = 30000;
constexpr std::int64_t kMaxPicturePixels = 200'000'000;
// Larger than any .bmp file of a picture within those.
constexpr std::uint64_t kMaxPictureFileBytes = 4 * static_cast<std::uint64_t>(kMaxPicturePixels) + (1u << 20);

template <class H>
struct Loaded {
  H handle = 0;
  ImageError error = ImageError::None;
  explicit operator bool() const { return handle != 0; }
};

// A .bmp file (BITMAPFILEHEADER + info or core header, 1/4/8/16/24/32 bits, RLE4/RLE8, bit fields).
Loaded<HBITMAP> loadBitmapFile(const std::string& hostPath);
// The file's picture stretched to width x height as StretchBlt draws it,
// decoded at that size from the stored rows it shows.
Loaded<HBITMAP> loadBitmapFileStretched(const std::string& hostPath, int width, int height);
// The same from memory; a packed DIB without file header (as resources hold
// them) is accepted too.
Loaded<HBITMAP> loadBitmapMemory(std::span<const std::uint8_t> bytes);

// A .ico file: the best 32 x 32 image (16 colours preferred), with its mask.
Loaded<HICON> loadIconFile(const std::string& hostPath);
Loaded<HICON> loadIconMemory(std::span<const std::uint8_t> bytes);

// An icon from pixels: `mask` white where the background shows through.
HICON createIcon(const Surface& color, const Surface& mask);
// A bitmap object holding a copy of `pixels`.
HBITMAP createBitmap(const Surface& pixels, BYTE bitsPixel = 24);

}  // namespace gdi
