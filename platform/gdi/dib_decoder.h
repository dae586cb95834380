// Decoding device-independent bitmaps (.bmp files, packed DIBs, icon images)
// into 32-bit pixels. Every size, offset and run is checked against the
// data before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/dib_bytes.h"
#include "platform/gdi/pixel_grid.h"
#include "platform/gdi/surface.h"

namespace gdi {

// Takes each row of the grid's pixels as it is decoded, with its index in the
// grid; rows may come in any order, each index once.
using RowSink = std::function<void(int row, const std::uint32_t* pixels)>;
// Where a row of an uncompressed 24-bit picture goes as stored: three bytes a
// pixel, blue, green, red.
using StoredRowTarget = std::function<std::uint8_t*(int row)>;

struct DecodedDib {
  Surface pixels;              // the picture, or the pixels the grid picked from it; storage it holds is reused
  RowSink rowSink;             // when set, rows go to it as they are decoded, and `pixels` stays empty
  StoredRowTarget storedRows;  // with rowSink: takes the rows of 24-bit pictures instead of it
  BYTE bitsPixel = 0;          // 1, 4, 8 or 24 (deeper files are held as 24)
  // Set by the caller: pixels of a picture with alpha carry it in their top
  // byte (0xAARRGGBB; others 0xFF there); else its colours are kept as stored.
  bool keepAlpha = false;
  bool hasAlpha = false;  // the picture stores alpha
  Surface mask;           // icons only: white where the background shows through
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// Picks the pixels to keep once the picture's size is known. The grid must
// lie inside the picture (else Unsupported) and within the dimension limits
// (else TooLarge). Empty: the whole picture.
using GridChoice = std::function<PixelGrid(int width, int height)>;

// A .bmp file: BITMAPFILEHEADER, then a packed DIB with its bits at bfOffBits.
// Only the stored rows the grid needs are read.
ImageError decodeBmpFile(DibBytes& bytes, DecodedDib& out, const GridChoice& choose = {});
ImageError decodeBmpFile(std::span<const std::uint8_t> bytes, DecodedDib& out);
// The same from a host file, read piece by piece (Unreadable, TooLarge as the
// file's size is beyond kMaxPictureFileBytes).
ImageError decodeBmpFile(const std::string& hostPath, DecodedDib& out, const GridChoice& choose = {});
// A packed DIB: header, palette, bits right after the palette.
ImageError decodePackedDib(std::span<const std::uint8_t> bytes, DecodedDib& out);
// An icon image: a packed DIB of double height, the colour bits followed by
// the 1-bit AND mask.
ImageError decodeIconImage(std::span<const std::uint8_t> bytes, DecodedDib& out);

}  // namespace gdi
