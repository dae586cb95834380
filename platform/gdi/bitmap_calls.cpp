// Bitmaps and block transfers.
#include <cstdint>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_bitmap.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/raster_transfer.h"

using gdi::DeviceContext;
using gdi::Objects;

namespace {

// Zero and negative sides are refused, and the area is multiplied in 64 bits so that two long
// sides cannot overflow int before the comparison.
bool sizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= gdi::kMaxImageSide && height <= gdi::kMaxImageSide &&
         static_cast<std::int64_t>(width) * height <= gdi::kMaxImagePixels;
}

HBITMAP addBitmap(int width, int height, bool mono, BYTE bitsPixel) {
  return Objects::system().add(std::make_unique<gdi::BitmapObject>(width, height, mono, bitsPixel));
}

// Device-format rows, padded to 16 bits, top row first.
void readDeviceBits(gdi::BitmapObject& b, UINT bitsPixel, const std::uint8_t* bits) {
  gdi::Surface& s = b.pixels;
  // Bytes per row, rounded up to a whole 16-bit word: three pixels of 24 bits give (72 + 15) / 16
  // * 2 = 10 bytes, nine of colour and one of padding.
  const std::size_t stride = (static_cast<std::size_t>(s.width) * bitsPixel + 15) / 16 * 2;
  for (int y = 0; y < s.height; ++y) {
    const std::uint8_t* row = bits + stride * y;
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t p = 0;
      switch (bitsPixel) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: p = (row[x / 8] >> (7 - x % 8)) & 1 ? gdi::kWhitePixel : gdi::kBlackPixel; break;
        // Two pixels share a byte, the even x in its high half; the value indexes the Vga table.
        case 4: p = gdi::toPixel(gdi::color::Vga[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]); break;
        case 24: p = (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3]; break;
        default: p = (row[x * 4 + 2] << 16) | (row[x * 4 + 1] << 8) | row[x * 4]; break;
      }
      s.at(x, y) = p;
    }
  }
}

}  // namespace

namespace gdi {

HBITMAP createBitmap(const Surface& pixels, BYTE bitsPixel) {
  if (!sizeAllowed(pixels.width, pixels.height)) return 0;
  auto b = std::make_unique<BitmapObject>(pixels.width, pixels.height, false, bitsPixel);
  b->pixels = pixels;
  return Objects::system().add(std::move(b));
}

}  // namespace gdi

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  // A zero side is tested first and gives a 1 x 1 monochrome bitmap; otherwise a negative side
  // fails the size check below.
  if (width == 0 || height == 0) return addBitmap(1, 1, true, 1);
  if (!sizeAllowed(width, height)) return 0;
  // A memory DC makes bitmaps like the one it holds: a fresh one, monochrome.
  bool mono = dc->monochrome();
  return addBitmap(width, height, mono, mono ? 1 : 24);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
  if (!sizeAllowed(width, height)) return 0;
  UINT depth = planes * bitsPixel;
  // With planes held to 1, depth equals bitsPixel, so a product that wrapped round cannot pass.
  if (planes != 1 || (depth != 1 && depth != 4 && depth != 24 && depth != 32)) return 0;
  HBITMAP h = addBitmap(width, height, depth == 1, static_cast<BYTE>(depth));
  if (h && bits)
    readDeviceBits(*Objects::system().find<gdi::BitmapObject>(h), depth, static_cast<const std::uint8_t*>(bits));
  return h;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
  DeviceContext* d = gdi::findDC(dest);
  if (!d) return FALSE;
  gdi::SourceArea area{gdi::findDC(src), srcX, srcY, srcWidth, srcHeight};
  // A src that names no DC is passed on as no source, leaving rasterTransfer to judge it with the
  // rop; only a bad dest fails before that.
  return gdi::rasterTransfer(*d, x, y, width, height, area.dc ? &area : nullptr, rop, d->state.brush) ? TRUE : FALSE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return FALSE;
  return gdi::rasterTransfer(*dc, x, y, width, height, nullptr, rop, dc->state.brush) ? TRUE : FALSE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0xFFFFFFFF;
  std::uint32_t p = dc->devicePixel(color);
  // Stays false when paint hands back no piece, and the caller then gets 0xFFFFFFFF. Otherwise the
  // result is the device's colour, which may differ from the one asked for.
  bool drawn = false;
  dc->paint(gdi::clampedRect(x, y, x + 1, y + 1), [&](gdi::Surface& s, const RECT& piece) {
    s.at(piece.left, piece.top) = p;
    drawn = true;
  });
  return drawn ? gdi::toColorref(p) : 0xFFFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0xFFFFFFFF;
  int sx = dc->toSurfaceX(x), sy = dc->toSurfaceY(y);
  // The clip test comes before the read, so a point outside the clip never reaches at().
  if (!dc->clipOnSurface().contains(sx, sy)) return 0xFFFFFFFF;
  return gdi::toColorref(dc->surface().at(sx, sy));
}
