#include "platform/gdi/dib_decoder.h"

#include <array>
#include <climits>

#include "platform/gdi/gdi_types.h"

namespace gdi {

namespace {

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  bool has(std::size_t offset, std::size_t count) const { return offset <= b_.size() && count <= b_.size() - offset; }
  std::uint8_t u8(std::size_t o) const { return b_[o]; }
  std::uint16_t u16(std::size_t o) const { return static_cast<std::uint16_t>(b_[o] | (b_[o + 1] << 8)); }
  std::uint32_t u32(std::size_t o) const {
    return static_cast<std::uint32_t>(b_[o]) | (static_cast<std::uint32_t>(b_[o + 1]) << 8) |
           (static_cast<std::uint32_t>(b_[o + 2]) << 16) | (static_cast<std::uint32_t>(b_[o + 3]) << 24);
  }

 private:
  std::span<const std::uint8_t> b_;
};

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;

struct DibHeader {
  int width = 0;
  int height = 0;  // of the image (for icons: half the header's)
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::size_t paletteOffset = 0;
  std::size_t paletteEnd = 0;
  std::array<std::uint32_t, 256> palette{};  // unused entries black
};

ImageError checkDimensions(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return ImageError::Damaged;
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) return ImageError::TooLarge;
  return ImageError::None;
}

ImageError parseHeader(const Bytes& b, std::size_t at, bool icon, DibHeader& h) {
  if (!b.has(at, 4)) return ImageError::NotAnImage;
  const std::uint32_t size = b.u32(at);
  std::int64_t width = 0, height = 0;
  std::uint32_t colorsUsed = 0;
  std::size_t entrySize = 4;
  if (size == kCoreHeaderSize) {
    if (!b.has(at, size)) return ImageError::Damaged;
    width = b.u16(at + 4);
    height = b.u16(at + 6);
    if (b.u16(at + 8) != 1) return ImageError::Damaged;
    h.bitCount = b.u16(at + 10);
    entrySize = 3;
  } else if (size >= kInfoHeaderSize && size <= kLargestHeaderSize) {
    if (!b.has(at, size)) return ImageError::Damaged;
    width = static_cast<std::int32_t>(b.u32(at + 4));
    height = static_cast<std::int32_t>(b.u32(at + 8));
    if (b.u16(at + 12) != 1) return ImageError::Damaged;
    h.bitCount = b.u16(at + 14);
    h.compression = b.u32(at + 16);
    colorsUsed = b.u32(at + 32);
  } else {
    return ImageError::NotAnImage;
  }

  switch (h.bitCount) {
    case 1: case 4: case 8: case 24: break;
    case 16: case 32: return ImageError::Unsupported;
    default: return ImageError::Damaged;
  }
  switch (h.compression) {
    case BI_RGB: break;
    case BI_RLE8: if (h.bitCount != 8 || icon) return ImageError::Damaged; break;
    case BI_RLE4: if (h.bitCount != 4 || icon) return ImageError::Damaged; break;
    default: return ImageError::Unsupported;
  }
  if (height < 0) {
    if (h.compression != BI_RGB || icon) return ImageError::Damaged;
    h.topDown = true;
    height = -height;
  }
  if (icon) height /= 2;
  if (ImageError e = checkDimensions(width, height); e != ImageError::None) return e;
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(height);

  const std::uint32_t maxColors = h.bitCount <= 8 ? (1u << h.bitCount) : 256u;
  std::uint32_t entries = h.bitCount <= 8 ? maxColors : 0;
  if (colorsUsed != 0) {
    if (colorsUsed > maxColors) return ImageError::Damaged;
    entries = colorsUsed;  // for 24 bits: an optional table, skipped
  }
  h.paletteOffset = at + size;
  if (!b.has(h.paletteOffset, static_cast<std::size_t>(entries) * entrySize)) return ImageError::Damaged;
  h.paletteEnd = h.paletteOffset + entries * entrySize;
  if (h.bitCount <= 8) {
    for (std::uint32_t i = 0; i < entries; ++i) {
      std::size_t e = h.paletteOffset + i * entrySize;
      h.palette[i] = (static_cast<std::uint32_t>(b.u8(e + 2)) << 16) | (b.u8(e + 1) << 8) | b.u8(e);
    }
  }
  return ImageError::None;
}

std::size_t rowStride(int width, int bitCount) {
  return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

// Row `r` of the file (0 = first stored) as a row of the picture.
int pictureRow(const DibHeader& h, int r) { return h.topDown ? r : h.height - 1 - r; }

ImageError decodeUncompressed(const Bytes& b, std::size_t bits, const DibHeader& h, Surface& out) {
  const std::size_t stride = rowStride(h.width, h.bitCount);
  if (!b.has(bits, stride * h.height)) return ImageError::Damaged;
  out.resize(h.width, h.height);
  for (int r = 0; r < h.height; ++r) {
    const std::size_t row = bits + stride * r;
    const int y = pictureRow(h, r);
    for (int x = 0; x < h.width; ++x) {
      std::uint32_t p;
      switch (h.bitCount) {
        case 1: p = h.palette[(b.u8(row + x / 8) >> (7 - x % 8)) & 1]; break;
        case 4: p = h.palette[(b.u8(row + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F]; break;
        case 8: p = h.palette[b.u8(row + x)]; break;
        default: {
          std::size_t o = row + static_cast<std::size_t>(x) * 3;
          p = (static_cast<std::uint32_t>(b.u8(o + 2)) << 16) | (b.u8(o + 1) << 8) | b.u8(o);
          break;
        }
      }
      out.at(x, y) = p;
    }
  }
  return ImageError::None;
}

// Run-length data: pairs (count, value) or escapes 0,0 end of line; 0,1 end
// of bitmap; 0,2,dx,dy delta; 0,n absolute run padded to 16 bits. Pixels a
// delta skips keep colour 0. A run past the row's end or the last row, or
// data ending before the end-of-bitmap escape, damages the file.
ImageError decodeRle(const Bytes& b, std::size_t pos, const DibHeader& h, Surface& out) {
  const bool four = h.compression == BI_RLE4;
  out.resize(h.width, h.height, h.palette[0]);
  int x = 0, r = 0;
  auto put = [&](int count, auto valueAt) {
    if (r >= h.height || count > h.width - x) return false;
    for (int i = 0; i < count; ++i) out.at(x++, pictureRow(h, r)) = h.palette[valueAt(i)];
    return true;
  };
  while (true) {
    if (!b.has(pos, 2)) return r >= h.height ? ImageError::None : ImageError::Damaged;
    const int count = b.u8(pos), value = b.u8(pos + 1);
    pos += 2;
    if (count > 0) {
      bool ok = four ? put(count, [value](int i) { return i % 2 ? value & 0x0F : value >> 4; })
                     : put(count, [value](int) { return value; });
      if (!ok) return ImageError::Damaged;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++r;
        break;
      case 1:  // end of bitmap
        return ImageError::None;
      case 2: {  // delta
        if (!b.has(pos, 2)) return ImageError::Damaged;
        x += b.u8(pos);
        r += b.u8(pos + 1);
        pos += 2;
        if (x > h.width || r > h.height) return ImageError::Damaged;
        break;
      }
      default: {  // absolute run of `value` pixels
        const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : value;
        if (!b.has(pos, bytes)) return ImageError::Damaged;
        const std::size_t start = pos;
        bool ok = four ? put(value, [&](int i) { int v = b.u8(start + i / 2); return i % 2 ? v & 0x0F : v >> 4; })
                       : put(value, [&](int i) { return b.u8(start + i); });
        if (!ok) return ImageError::Damaged;
        pos += bytes + (bytes % 2);
        break;
      }
    }
  }
}

ImageError decodeBits(const Bytes& b, std::size_t bits, const DibHeader& h, DecodedDib& out) {
  out.bitsPixel = static_cast<BYTE>(h.bitCount);
  if (h.compression == BI_RGB) return decodeUncompressed(b, bits, h, out.pixels);
  return decodeRle(b, bits, h, out.pixels);
}

}  // namespace

ImageError decodeBmpFile(std::span<const std::uint8_t> bytes, DecodedDib& out) {
  constexpr std::size_t kFileHeaderSize = 14;
  Bytes b(bytes);
  if (!b.has(0, kFileHeaderSize) || b.u8(0) != 'B' || b.u8(1) != 'M') return ImageError::NotAnImage;
  DibHeader h;
  if (ImageError e = parseHeader(b, kFileHeaderSize, false, h); e != ImageError::None) return e;
  std::size_t bits = b.u32(10);
  // Some writers leave the offset 0; the bits then follow the palette.
  if (bits == 0) bits = h.paletteEnd;
  if (bits < h.paletteEnd || bits > b.size()) return ImageError::Damaged;
  return decodeBits(b, bits, h, out);
}

ImageError decodePackedDib(std::span<const std::uint8_t> bytes, DecodedDib& out) {
  Bytes b(bytes);
  DibHeader h;
  if (ImageError e = parseHeader(b, 0, false, h); e != ImageError::None) return e;
  return decodeBits(b, h.paletteEnd, h, out);
}

ImageError decodeIconImage(std::span<const std::uint8_t> bytes, DecodedDib& out) {
  Bytes b(bytes);
  if (b.has(0, 4) && b.u8(0) == 0x89 && b.u8(1) == 'P' && b.u8(2) == 'N' && b.u8(3) == 'G') {
    return ImageError::Unsupported;
  }
  DibHeader h;
  if (ImageError e = parseHeader(b, 0, true, h); e != ImageError::None) return e;
  if (ImageError e = decodeBits(b, h.paletteEnd, h, out); e != ImageError::None) return e;
  const std::size_t maskBits = h.paletteEnd + rowStride(h.width, h.bitCount) * h.height;
  DibHeader maskHeader = h;
  maskHeader.bitCount = 1;
  maskHeader.palette[0] = kBlackPixel;
  maskHeader.palette[1] = kWhitePixel;
  return decodeUncompressed(b, maskBits, maskHeader, out.mask);
}

}  // namespace gdi
