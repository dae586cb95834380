/*
 * Turns a picture held in memory into the bytes of a complete .bmp file. encodeBmp checks the
 * picture against the chosen form, gathers the rows in a buffer of their own, and only then writes
 * the headers, because the file size and image size fields need the buffer's final length. The
 * run-length form goes row by row through appendRleRow, the others through appendRow. Header
 * fields and palette go out through put16 and put32, low byte first whatever the host's byte
 * order.
 */
#include "platform/boot/bmp_writer.h"

#include <stdexcept>

namespace boot {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

int bitsOf(BmpForm form) {
  switch (form) {
    case BmpForm::Rgb24: return 24;
    case BmpForm::Palette8:
    case BmpForm::Rle8: return 8;
    case BmpForm::Palette4: return 4;
    case BmpForm::Palette1: return 1;
  }
  return 0;
}

// One uncompressed row, padded to four bytes.
void appendRow(std::vector<std::uint8_t>& bits, const BmpPicture& p, int y, int bitCount) {
  const std::uint32_t* row = p.pixels.data() + static_cast<std::size_t>(y) * p.width;
  std::size_t start = bits.size();
  if (bitCount == 24) {
    for (int x = 0; x < p.width; ++x) {
      // The low byte of 0x00RRGGBB is blue, so the file gets blue, green, red.
      bits.push_back(static_cast<std::uint8_t>(row[x]));
      bits.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      bits.push_back(static_cast<std::uint8_t>(row[x] >> 16));
    }
  } else {
    const int perByte = 8 / bitCount;
    for (int x = 0; x < p.width; x += perByte) {
      std::uint8_t byte = 0;
      for (int i = 0; i < perByte; ++i) {
        // Past the right edge the rest of the last byte is filled with index 0.
        std::uint32_t index = x + i < p.width ? row[x + i] : 0;
        // The leftmost pixel takes the highest bits: at 4 bits a pixel, indices 1 and 2 shift by 4
        // and 0 and give 0x12. Each index must be below 1 << bitCount to stay within its own bits.
        byte = static_cast<std::uint8_t>(byte | index << (8 - bitCount * (i + 1)));
      }
      bits.push_back(byte);
    }
  }
  while ((bits.size() - start) % 4) bits.push_back(0);
}

// Encoded runs only: a count and an index, at most 255 a run.
void appendRleRow(std::vector<std::uint8_t>& bits, const BmpPicture& p, int y) {
  const std::uint32_t* row = p.pixels.data() + static_cast<std::size_t>(y) * p.width;
  for (int x = 0; x < p.width;) {
    int run = 1;
    while (x + run < p.width && run < 255 && row[x + run] == row[x]) ++run;
    bits.push_back(static_cast<std::uint8_t>(run));
    bits.push_back(static_cast<std::uint8_t>(row[x]));
    x += run;
  }
  bits.push_back(0);
  bits.push_back(0);  // end of line
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const BmpPicture& p, BmpForm form) {
  const int bitCount = bitsOf(form);
  // 24-bit colour gets a limit of 0, so the check below wants its palette empty.
  const std::size_t maxColours = bitCount == 24 ? 0 : std::size_t{1} << bitCount;
  if (p.width <= 0 || p.height <= 0 || p.pixels.size() != static_cast<std::size_t>(p.width) * p.height ||
      p.palette.size() > maxColours || (bitCount != 24 && p.palette.empty()))
    throw std::invalid_argument("picture does not fit the bitmap form");

  std::vector<std::uint8_t> bits;
  // A positive height in the header means rows from the bottom up, so the last row is encoded
  // first.
  for (int y = p.height - 1; y >= 0; --y) {
    if (form == BmpForm::Rle8) appendRleRow(bits, p, y);
    else appendRow(bits, p, y, bitCount);
  }
  if (form == BmpForm::Rle8) {
    // The height check guarantees at least one row, so there is an end-of-line pair to alter.
    bits.pop_back();
    bits.push_back(1);  // the last end of line becomes the end of the bitmap
  }

  // The pixel data follows both headers and four bytes a colour: 62 for two colours.
  const std::uint32_t offBits = 14 + 40 + static_cast<std::uint32_t>(p.palette.size()) * 4;
  std::vector<std::uint8_t> out;
  out.reserve(offBits + bits.size());
  out.push_back('B');
  out.push_back('M');
  put32(out, offBits + static_cast<std::uint32_t>(bits.size()));
  put32(out, 0);
  put32(out, offBits);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(p.width));
  put32(out, static_cast<std::uint32_t>(p.height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bitCount));
  put32(out, form == BmpForm::Rle8 ? kBiRle8 : kBiRgb);
  put32(out, static_cast<std::uint32_t>(bits.size()));
  put32(out, 2835);  // 72 dots an inch
  put32(out, 2835);
  put32(out, static_cast<std::uint32_t>(p.palette.size()));
  put32(out, 0);
  for (std::uint32_t colour : p.palette) put32(out, colour & 0xFFFFFF);
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

}  // namespace boot
