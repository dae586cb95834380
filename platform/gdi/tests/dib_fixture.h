// Small .bmp, packed DIB and .ico images written byte by byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi::testing {

// Describes one image, which the functions below turn into bytes. dibHeader writes header and
// palette, packedDib appends the bits, and bmpFile puts the file header in front; packRows makes
// the bits for uncompressed images. The fields are written as given, without checking them against
// each other, so a test can describe a damaged image by changing one of them.
struct DibSpec {
  int width = 0;
  int height = 0;  // negative: top-down
  int bitCount = 8;
  DWORD compression = BI_RGB;
  // Selects the 12-byte header, which has no place for compression or colorsUsed and goes with
  // 3-byte palette entries.
  bool coreHeader = false;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB; padded with black to 2^bitCount unless colorsUsed is set
  // Row padding or RLE codes must already be in here.
  std::vector<std::uint8_t> bits;      // as stored
  // When not 0, it is written as it stands and the palette keeps its length, so the two can
  // disagree.
  DWORD colorsUsed = 0;
  int planes = 1;
};

// Low byte first, as in the rest of the format; bits above the 16th are dropped.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Overwrites four existing bytes, so at + 3 must lie inside the vector.
inline void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Header and palette, without the bits.
inline std::vector<std::uint8_t> dibHeader(const DibSpec& s) {
  std::vector<std::uint8_t> out;
  if (s.coreHeader) {
    put32(out, 12);
    put16(out, static_cast<std::uint32_t>(s.width));
    put16(out, static_cast<std::uint32_t>(s.height));
    put16(out, static_cast<std::uint32_t>(s.planes));
    put16(out, static_cast<std::uint32_t>(s.bitCount));
  } else {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(s.width));
    // A negative height goes out in two's complement: -2 becomes FE FF FF FF.
    put32(out, static_cast<std::uint32_t>(s.height));
    put16(out, static_cast<std::uint32_t>(s.planes));
    put16(out, static_cast<std::uint32_t>(s.bitCount));
    put32(out, s.compression);
    put32(out, static_cast<std::uint32_t>(s.bits.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, s.colorsUsed);
    put32(out, 0);
  }
  std::vector<std::uint32_t> palette = s.palette;
  // Four colours at 8 bits grow to 256 entries. Deeper images are not padded, so their palette can
  // carry the three bit-field masks.
  if (s.colorsUsed == 0 && s.bitCount <= 8) palette.resize(std::size_t{1} << s.bitCount, 0);
  for (std::uint32_t c : palette) {
    // Stored blue, green, red, then a zero in the long form. That is also a little-endian 32-bit
    // number, so a mask such as 0xF800 comes out right.
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
    out.push_back(static_cast<std::uint8_t>(c >> 16));
    if (!s.coreHeader) out.push_back(0);
  }
  return out;
}

inline std::vector<std::uint8_t> packedDib(const DibSpec& s) {
  std::vector<std::uint8_t> out = dibHeader(s);
  out.insert(out.end(), s.bits.begin(), s.bits.end());
  return out;
}

// BITMAPFILEHEADER in front; bfOffBits points right after the palette.
inline std::vector<std::uint8_t> bmpFile(const DibSpec& s) {
  std::vector<std::uint8_t> dib = packedDib(s);
  std::vector<std::uint8_t> out = {'B', 'M'};
  put32(out, static_cast<std::uint32_t>(14 + dib.size()));
  put32(out, 0);
  // File header, info header and palette together: 14 + 40 + 16 = 70 for four colours.
  put32(out, static_cast<std::uint32_t>(14 + dib.size() - s.bits.size()));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// Rows of palette indexes (0xRRGGBB for 24 bits, the stored value for 16 and
// 32), in stored order, each padded to 32 bits.
inline std::vector<std::uint8_t> packRows(const std::vector<std::vector<std::uint32_t>>& rows, int bitCount) {
  std::vector<std::uint8_t> out;
  for (const auto& row : rows) {
    // Rounds up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
    std::vector<std::uint8_t> bytes((row.size() * bitCount + 31) / 32 * 4, 0);
    for (std::size_t x = 0; x < row.size(); ++x) {
      std::uint32_t v = row[x];
      switch (bitCount) {
        // The leftmost pixel takes the highest bit, so {1, 0, 1} becomes 0xA0.
        case 1: bytes[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
        // The left pixel takes the high half, so {1, 2, 3} becomes 0x12 0x30.
        case 4: bytes[x / 2] |= static_cast<std::uint8_t>((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: bytes[x] = static_cast<std::uint8_t>(v); break;
        case 16:
        case 32:
          for (int i = 0; i < bitCount / 8; ++i) bytes[x * bitCount / 8 + i] = static_cast<std::uint8_t>(v >> (8 * i));
          break;
        default:
          bytes[x * 3] = static_cast<std::uint8_t>(v);
          bytes[x * 3 + 1] = static_cast<std::uint8_t>(v >> 8);
          bytes[x * 3 + 2] = static_cast<std::uint8_t>(v >> 16);
          break;
      }
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// A 24-bit .bmp file of 0xRRGGBB rows, top row first.
inline std::string bmpOfRows(std::vector<std::vector<std::uint32_t>> rows) {
  DibSpec desc;
  // Needs at least one row, and the first row's length stands for them all.
  desc.width = static_cast<int>(rows[0].size());
  desc.height = static_cast<int>(rows.size());
  desc.bitCount = 24;
  // The height is positive, so the bottom row has to be stored first.
  std::reverse(rows.begin(), rows.end());
  desc.bits = packRows(rows, 24);
  const std::vector<std::uint8_t> bytes = bmpFile(desc);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace gdi::testing
