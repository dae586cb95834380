// Decoding device-independent bitmaps (.bmp files, packed DIBs, icon images)
// into 32-bit pixels. Every size, offset and run is checked against the
// data before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/surface.h"

namespace gdi {

struct DecodedDib {
  Surface pixels;
  BYTE bitsPixel = 0;
  Surface mask;  // icons only: white where the background shows through
};

// A .bmp file: BITMAPFILEHEADER, then a packed DIB with its bits at bfOffBits.
ImageError decodeBmpFile(std::span<const std::uint8_t> bytes, DecodedDib& out);
// A packed DIB: header, palette, bits right after the palette.
ImageError decodePackedDib(std::span<const std::uint8_t> bytes, DecodedDib& out);
// An icon image: a packed DIB of double height, the colour bits followed by
// the 1-bit AND mask.
ImageError decodeIconImage(std::span<const std::uint8_t> bytes, DecodedDib& out);

}  // namespace gdi
