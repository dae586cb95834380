/*
 * Decodes BMP files, packed DIBs and icon images into 32-bit pixels, or hands the rows to a sink
 * as they are decoded. Each source goes through parseHeader, which checks sizes and offsets and
 * fills a DibHeader; decodeBits then settles which rows and columns are wanted and runs the
 * uncompressed or the run-length decoder. Pixel bytes come through DibBytes, whose pointers last
 * only until its next get(), so whatever is needed longer is copied out first. Failures come back
 * as ImageError values.
 */
#include "platform/gdi/bgr_pixels.h"
#include "platform/gdi/dib_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi {

namespace {

// Little-endian reads from the header bytes, put together byte by byte so that alignment and host
// byte order do not matter. The readers do not check their range: has() must have accepted it
// before.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  // Subtracting from the size instead of adding to the offset keeps a huge offset or count from
  // wrapping round.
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
constexpr std::uint32_t kV3HeaderSize = 56;  // the info header with its colour and alpha masks
constexpr DWORD BI_BITFIELDS = 3;
constexpr DWORD BI_ALPHABITFIELDS = 6;

// One channel of a 16- or 32-bit pixel: where its bits lie and how to widen them to 8.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  // Narrow channels are scaled with rounding, so that the largest value becomes 255: for 5 bits,
  // 31 gives 255 and 16 gives (16 * 255 + 15) / 31 = 132. Wider channels keep their top 8 bits,
  // and an absent one gives 0.
  std::uint32_t of(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    const std::uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
  }
};

// False for a mask whose bits are not one unbroken run.
bool makeChannel(std::uint32_t mask, Channel& c) {
  c = Channel{};
  // A zero mask is valid and means an absent channel, with bits left at 0.
  if (mask == 0) return true;
  c.mask = mask;
  c.shift = std::countr_zero(mask);
  c.bits = std::popcount(mask);
  // 0x03E0 shifted down by 5 is 0x1F, which is five bits in a row; 0x0505 has four bits set but is
  // not 0x0F, so it is refused. A full mask is compared separately because shifting 1u by 32 is
  // undefined.
  return (mask >> c.shift) == (c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1);
}

// What parseHeader learns and the decoders work from; it is complete only when parseHeader
// returned None.
struct DibHeader {
  int width = 0;
  int height = 0;  // of the image (for icons: half the header's)
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::size_t paletteOffset = 0;
  // First byte after the palette, where the pixels begin when no offset says otherwise.
  std::size_t paletteEnd = 0;
  std::array<std::uint32_t, 256> palette{};  // unused entries black
  Channel red, green, blue, alpha;           // 16 and 32 bits
  // Set by decodeBits from the caller's request, not from the file.
  bool keepAlpha = false;                    // pixels carry their alpha in the top byte
};

// What is held (`side`, `pixels`) or read (the picture's limits).
ImageError checkDimensions(std::int64_t width, std::int64_t height, int side = kMaxImageSide,
                           std::int64_t pixels = kMaxImagePixels) {
  if (width <= 0 || height <= 0) return ImageError::Damaged;
  // The sides are tested first and the product is 64 bits wide, so it cannot overflow.
  if (width > side || height > side || width * height > pixels) return ImageError::TooLarge;
  return ImageError::None;
}

// The masks of a 16- or 32-bit picture: BI_RGB's own, or the stored ones
// (inside a header of 52 bytes or more, else right after it).
ImageError parseMasks(const Bytes& b, std::size_t at, std::uint32_t size, bool alphaMask, DibHeader& h,
                      std::size_t& masksEnd) {
  std::uint32_t masks[4] = {};
  masksEnd = at + size;
  if (h.compression == BI_RGB) {
    if (h.bitCount == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
  } else {
    const std::size_t count = alphaMask ? 4 : 3;
    // Offset 40 is the end of the plain info header, so short and long headers hold the masks at
    // the same distance from their start when size is 40.
    const std::size_t from = size >= 52 ? at + 40 : at + size;
    if (!b.has(from, count * 4)) return ImageError::Damaged;
    for (std::size_t i = 0; i < count; ++i) masks[i] = b.u32(from + i * 4);
    // Masks behind a short header push the palette back: a 40-byte header with three masks ends at
    // + 52.
    if (size < 52) masksEnd = from + count * 4;
  }
  if (!makeChannel(masks[0], h.red) || !makeChannel(masks[1], h.green) || !makeChannel(masks[2], h.blue) ||
      !makeChannel(masks[3], h.alpha))
    return ImageError::Damaged;
  // A 16-bit pixel has nothing above bit 15 for a mask to select.
  if (h.bitCount == 16 && ((masks[0] | masks[1] | masks[2] | masks[3]) >> 16) != 0) return ImageError::Damaged;
  return ImageError::None;
}

// Reads the header at `at` and the palette behind it. The size field decides the layout, and no
// other field is read before has() has accepted the whole header. Pixel data is not looked at; the
// caller decides where that starts.
ImageError parseHeader(const Bytes& b, std::size_t at, bool icon, DibHeader& h) {
  if (!b.has(at, 4)) return ImageError::NotAnImage;
  const std::uint32_t size = b.u32(at);
  std::int64_t width = 0, height = 0;
  std::uint32_t colorsUsed = 0;
  std::size_t entrySize = 4;
  if (size == kCoreHeaderSize) {
    if (!b.has(at, size)) return ImageError::Damaged;
    // The core header has unsigned 16-bit sizes, so it cannot describe a top-down picture, and its
    // palette entries are 3 bytes instead of 4.
    width = b.u16(at + 4);
    height = b.u16(at + 6);
    if (b.u16(at + 8) != 1) return ImageError::Damaged;
    h.bitCount = b.u16(at + 10);
    entrySize = 3;
  } else if (size >= kInfoHeaderSize && size <= kLargestHeaderSize) {
    if (!b.has(at, size)) return ImageError::Damaged;
    // Signed, because a negative height marks rows stored top first; a negative width is refused
    // by checkDimensions.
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
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return ImageError::Damaged;
  }
  const bool masked = h.bitCount == 16 || h.bitCount == 32;
  switch (h.compression) {
    case BI_RGB: break;
    case BI_RLE8:
      // Icons must be uncompressed because decodeIconImage finds the mask by computing the size of
      // the picture's rows.
      if (h.bitCount != 8 || icon) return ImageError::Damaged;
      break;
    case BI_RLE4:
      if (h.bitCount != 4 || icon) return ImageError::Damaged;
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      if (!masked) return ImageError::Damaged;
      break;
    default: return ImageError::Unsupported;
  }
  if (height < 0) {
    // Run-length data is taken bottom-up only, which decodeBits relies on when it passes rows on.
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4 || icon) return ImageError::Damaged;
    h.topDown = true;
    // Held in 64 bits, so even the lowest 32-bit value can be negated.
    height = -height;
  }
  // An icon's header counts the picture and its mask together: 64 means 32 rows of each.
  if (icon) height /= 2;
  // These are the wider limits for a picture that is read; what is held in memory is checked in
  // chooseGrid, once the grid is known.
  if (ImageError e = checkDimensions(width, height, kMaxPictureSide, kMaxPicturePixels); e != ImageError::None)
    return e;
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(height);
  std::size_t masksEnd = at + size;
  if (masked) {
    // Alpha only where a mask for it is stored.
    const bool alphaMask = h.compression == BI_ALPHABITFIELDS ||
                           (h.compression == BI_BITFIELDS && size >= kV3HeaderSize);
    if (ImageError e = parseMasks(b, at, size, alphaMask, h, masksEnd); e != ImageError::None) return e;
  }

  const std::uint32_t maxColors = h.bitCount <= 8 ? (1u << h.bitCount) : 256u;
  // A count of 0 in the header means a full palette: 16 entries for 4 bits, 256 for 8. Deeper
  // pictures then have none.
  std::uint32_t entries = h.bitCount <= 8 ? maxColors : 0;
  if (colorsUsed != 0) {
    // This also bounds the byte count computed below, and keeps the loop inside the 256 palette
    // slots.
    if (colorsUsed > maxColors) return ImageError::Damaged;
    entries = colorsUsed;  // for 24 bits: an optional table, skipped
  }
  h.paletteOffset = masksEnd;
  if (!b.has(h.paletteOffset, static_cast<std::size_t>(entries) * entrySize)) return ImageError::Damaged;
  h.paletteEnd = h.paletteOffset + entries * entrySize;
  if (h.bitCount <= 8) {
    for (std::uint32_t i = 0; i < entries; ++i) {
      std::size_t e = h.paletteOffset + i * entrySize;
      // Entries are stored blue, green, red; the result is 0x00RRGGBB. Indexes beyond the stored
      // entries stay black.
      h.palette[i] = (static_cast<std::uint32_t>(b.u8(e + 2)) << 16) | (b.u8(e + 1) << 8) | b.u8(e);
    }
  }
  return ImageError::None;
}

// Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives 16
// bytes.
std::size_t rowStride(int width, int bitCount) { return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4; }

// Row `r` of the file (0 = first stored) as a row of the picture, and back.
int pictureRow(const DibHeader& h, int r) { return h.topDown ? r : h.height - 1 - r; }

bool has(const DibBytes& b, std::uint64_t offset, std::uint64_t count) {
  return offset <= b.size() && count <= b.size() - offset;
}

// The first bytes of `b`, as many as a file header, an info header and the
// largest palette take: everything parseHeader reads.
ImageError headerBytes(DibBytes& b, Bytes& out) {
  constexpr std::size_t kFileHeaderSize = 14;
  constexpr std::size_t kLongestHeader = kFileHeaderSize + kLargestHeaderSize + 256 * 4;
  // A shorter source gives just what it has, and the range checks of the parser refuse whatever is
  // missing.
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(b.size(), kLongestHeader));
  const std::uint8_t* p = count ? b.get(0, count) : nullptr;
  if (count && !p) return ImageError::Unreadable;
  // The view points into the buffer of b, so it must not be used after the next get() on it.
  out = Bytes({p, count});
  return ImageError::None;
}

ImageError chooseGrid(const DibHeader& h, const GridChoice& choose, PixelGrid& grid) {
  grid = choose ? choose(h.width, h.height) : PixelGrid::whole(h.width, h.height);
  if (!grid.fits(h.width, h.height)) return ImageError::Unsupported;
  // Without a chooser the whole picture has to fit the limits for held images: 5000 x 4000 is
  // 20,000,000 pixels, over the 16,777,216 allowed, yet a grid that takes fewer of them can pass.
  return checkDimensions(grid.width(), grid.height());
}

// Pixel `x` of stored pixel data starting at `data`.
template <int Bits>
std::uint32_t storedPixel(const std::uint8_t* data, int x, const DibHeader& h) {
  // The leftmost pixel is in the highest bit: x = 10 is byte 1, shifted down by 5. With 4 bits,
  // even columns are the high half of the byte.
  if constexpr (Bits == 1) return h.palette[(data[x / 8] >> (7 - x % 8)) & 1];
  else if constexpr (Bits == 4) return h.palette[(data[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
  else if constexpr (Bits == 8) return h.palette[data[x]];
  else if constexpr (Bits == 16 || Bits == 32) {
    const std::uint8_t* p = data + static_cast<std::size_t>(x) * (Bits / 8);
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
    if constexpr (Bits == 32) v |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    const std::uint32_t rgb = h.red.of(v) << 16 | h.green.of(v) << 8 | h.blue.of(v);
    // When alpha is wanted but the file stores no mask for it, the pixel is made opaque.
    return h.keepAlpha ? rgb | (h.alpha.bits ? h.alpha.of(v) : 0xFFu) << 24 : rgb;
  } else {
    const std::uint8_t* p = data + static_cast<std::size_t>(x) * 3;
    return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
  }
}

// The grid's columns of one stored row; `data` holds it from column `dataColumn`.
template <int Bits>
void convertRow(const std::uint8_t* data, int dataColumn, const PixelGrid& grid, bool contiguous, const DibHeader& h,
                std::uint32_t* out) {
  const int n = grid.width();
  if (contiguous) {
    // The data may begin a few pixels before the first wanted column, because reading starts at a
    // whole byte.
    const int first = grid.columns.front() - dataColumn;
    int i = 0;
    if constexpr (Bits == 24) {
      widenBgr(data + static_cast<std::size_t>(first) * 3, out, n);
      return;
    }
    for (; i < n; ++i) out[i] = storedPixel<Bits>(data, first + i, h);
  } else {
    for (int i = 0; i < n; ++i) out[i] = storedPixel<Bits>(data, grid.columns[i] - dataColumn, h);
  }
}

using RowConverter = void (*)(const std::uint8_t*, int, const PixelGrid&, bool, const DibHeader&, std::uint32_t*);

// Chosen once per picture, so the pixel loops do not test the depth. parseHeader has refused other
// depths, which leaves 24 for the default.
RowConverter converterFor(int bitCount) {
  switch (bitCount) {
    case 1: return convertRow<1>;
    case 4: return convertRow<4>;
    case 8: return convertRow<8>;
    case 16: return convertRow<16>;
    case 32: return convertRow<32>;
    default: return convertRow<24>;
  }
}

// The grid's pixels, in the storage of the caller's old pixels unless that is
// far larger than needed. What the old pixels held stays until overwritten:
// every pixel is written by the decoder.
std::vector<std::uint32_t> reusedStorage(std::vector<std::uint32_t>&& old, const PixelGrid& grid) {
  const std::size_t count = static_cast<std::size_t>(grid.width()) * grid.height();
  std::vector<std::uint32_t> pixels = std::move(old);
  // Storage of more than about twice the need is given back, so one large picture does not tie up
  // its memory for the small ones after it.
  if (pixels.capacity() / 2 > count) {
    pixels.clear();
    pixels.shrink_to_fit();
  }
  pixels.resize(count);
  return pixels;
}

// Reads only the bytes of the rows and columns the grid takes, and writes
// each row of the result once, top to bottom.
ImageError decodeUncompressed(DibBytes& b, std::uint64_t bits, const DibHeader& h, const PixelGrid& grid, Surface& out,
                              const RowSink& sink = {}, const StoredRowTarget& storedRows = {}) {
  const std::size_t stride = rowStride(h.width, h.bitCount);
  // All stored rows must be present, even when the grid takes only a few, so the offsets computed
  // below stay inside the data.
  if (!has(b, bits, static_cast<std::uint64_t>(stride) * h.height)) return ImageError::Damaged;
  // The first and last grid columns bound the bytes read from each row, so the columns must
  // ascend. For columns 3 to 6 at 4 bits, bytes 1 up to but not including 4 are read, and the data
  // starts at column 2.
  const std::size_t firstByte = static_cast<std::size_t>(grid.columns.front()) * h.bitCount / 8;
  const std::size_t endByte = (static_cast<std::size_t>(grid.columns.back() + 1) * h.bitCount + 7) / 8;
  const int dataColumn = static_cast<int>(firstByte * 8 / h.bitCount);
  const bool contiguous = grid.contiguousColumns();
  const RowConverter convert = converterFor(h.bitCount);
  const std::size_t width = static_cast<std::size_t>(grid.width());
  // A run of 24-bit columns can go to the caller's rows as stored, blue first, with no widening.
  // The row sink is not called and no surface is filled.
  if (storedRows && h.bitCount == 24 && contiguous) {
    const std::size_t length = endByte - firstByte;
    const int count = grid.height();
    const bool consecutive = count > 0 && grid.rows.back() - grid.rows.front() + 1 == count;
    if (!consecutive) {
      for (int j = 0; j < count; ++j) {
        const std::uint64_t at = bits + static_cast<std::uint64_t>(stride) * pictureRow(h, grid.rows[j]) + firstByte;
        const std::uint8_t* data = b.get(at, length);
        if (!data) return ImageError::Unreadable;
        // Copied at once, as the next get() may reuse the buffer.
        std::memcpy(storedRows(j), data, length);
      }
    } else {
      // The rows lie one after another in the file, bottom-up or top-down.
      const int firstStored = std::min(pictureRow(h, grid.rows.front()), pictureRow(h, grid.rows.back()));
      const bool bottomUp = pictureRow(h, grid.rows.front()) > pictureRow(h, grid.rows.back());
      const std::uint64_t first = bits + static_cast<std::uint64_t>(stride) * firstStored + firstByte;
      // Runs are copied in file order, so a bottom-up picture fills the targets from the last:
      // with 3 rows, run 0 goes to target 2.
      if (!b.copyRuns(first, stride, length, count, [&](int i) { return storedRows(bottomUp ? count - 1 - i : i); }))
        return ImageError::Unreadable;
    }
    out = Surface{};
    return ImageError::None;
  }
  // Handed to a sink, the rows pass through one row's storage.
  std::vector<std::uint32_t> pixels = sink ? std::vector<std::uint32_t>(width)
                                           : reusedStorage(std::move(out.pixels), grid);
  for (int j = 0; j < grid.height(); ++j) {
    const int y = grid.rows[j];
    std::uint32_t* row = pixels.data() + (sink ? 0 : static_cast<std::size_t>(j) * width);
    // An enlarging grid names the same row several times in a row. It is read and converted once,
    // then copied from the row above, or, with a sink, is still in the one row buffer.
    const bool repeated = j > 0 && y == grid.rows[j - 1];
    if (repeated && !sink) std::copy(row - width, row, row);
    if (!repeated) {
      const std::uint64_t at = bits + static_cast<std::uint64_t>(stride) * pictureRow(h, y) + firstByte;
      const std::uint8_t* data = b.get(at, endByte - firstByte);
      if (!data) return ImageError::Unreadable;
      convert(data, dataColumn, grid, contiguous, h, row);
    }
    if (sink) sink(j, row);
  }
  if (sink) {
    out = Surface{};
    return ImageError::None;
  }
  // The surface is set only after the last row. Without a sink its old storage was taken over
  // above, so a read error loses the old pixels.
  out.width = grid.width();
  out.height = grid.height();
  out.pixels = std::move(pixels);
  return ImageError::None;
}

// Run-length data: pairs (count, value) or escapes 0,0 end of line; 0,1 end
// of bitmap; 0,2,dx,dy delta; 0,n absolute run padded to 16 bits. Pixels a
// delta skips keep colour 0. A run past the row's end or the last row, or
// data ending before the end-of-bitmap escape, damages the file. Each row is
// built whole, then handed to the rows of the result that show it.
// With a sink, only the rows the data reaches are handed to it.
ImageError decodeRle(DibBytes& b, std::uint64_t pos, const DibHeader& h, const PixelGrid& grid, Surface& out,
                     const RowSink& sink = {}) {
  const bool four = h.compression == BI_RLE4;
  if (sink) {
    // With a sink, this single row is where finishRow builds what it hands over.
    out = Surface(grid.width(), 1);
  } else {
    out.pixels = reusedStorage(std::move(out.pixels), grid);
    // Only finished rows are written later, so rows the data skips depend on the fill colour given
    // here.
    out.resize(grid.width(), grid.height(), h.palette[0]);
  }
  // As wide as the stored picture and not the grid, because runs are counted in stored columns;
  // finishRow picks the wanted ones.
  std::vector<std::uint32_t> line(static_cast<std::size_t>(h.width), h.palette[0]);
  // The position in stored order: r = 0 is the bottom row of the picture.
  int x = 0, r = 0;
  auto finishRow = [&] {
    // An end of line may follow the last row; there is nothing left to write then.
    if (r >= h.height) return;
    // The binary search needs grid.rows in ascending order. A row the grid leaves out gives an
    // empty range, and a repeated one gives several targets.
    auto [first, last] = std::equal_range(grid.rows.begin(), grid.rows.end(), pictureRow(h, r));
    for (auto it = first; it != last; ++it) {
      const int j = static_cast<int>(it - grid.rows.begin());
      std::uint32_t* target = &out.at(0, sink ? 0 : j);
      for (int i = 0; i < grid.width(); ++i) target[i] = line[grid.columns[i]];
      if (sink) sink(j, target);
    }
    // Back to colour 0, so that pixels a delta skips in the next row do not show this one.
    std::fill(line.begin(), line.end(), h.palette[0]);
  };
  auto put = [&](int count, auto valueAt) {
    // Tested before anything is written, so x never passes the width and line is not overrun.
    if (r >= h.height || count > h.width - x) return false;
    for (int i = 0; i < count; ++i) line[x++] = h.palette[valueAt(i)];
    return true;
  };
  while (true) {
    // Data that just stops is accepted once the last row has been ended, even without the
    // end-of-bitmap escape; before that it is damaged.
    if (!has(b, pos, 2)) return r >= h.height ? ImageError::None : ImageError::Damaged;
    const std::uint8_t* pair = b.get(pos, 2);
    if (!pair) return ImageError::Unreadable;
    const int count = pair[0], value = pair[1];
    pos += 2;
    if (count > 0) {
      // The two halves of the byte alternate, high half first: count 5 with value 0x12 gives
      // colours 1, 2, 1, 2, 1.
      bool ok = four ? put(count, [value](int i) { return i % 2 ? value & 0x0F : value >> 4; })
                     : put(count, [value](int) { return value; });
      if (!ok) return ImageError::Damaged;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        finishRow();
        x = 0;
        ++r;
        break;
      case 1:  // end of bitmap
        // The current row may not have had its own end of line, so it is written out first.
        finishRow();
        return ImageError::None;
      case 2: {  // delta
        if (!has(b, pos, 2)) return ImageError::Damaged;
        const std::uint8_t* delta = b.get(pos, 2);
        if (!delta) return ImageError::Unreadable;
        // Only a move to another row finishes this one; a purely sideways delta goes on filling
        // it. Rows jumped over are not finished and keep colour 0.
        if (delta[1] > 0) finishRow();
        x += delta[0];
        r += delta[1];
        pos += 2;
        // Standing exactly at the right edge or past the last row is allowed, because put()
        // refuses any pixel there.
        if (x > h.width || r > h.height) return ImageError::Damaged;
        break;
      }
      default: {  // absolute run of `value` pixels
        const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : value;
        if (!has(b, pos, bytes)) return ImageError::Damaged;
        const std::uint8_t* run = b.get(pos, bytes);
        if (!run) return ImageError::Unreadable;
        bool ok = four ? put(value,
                             [run](int i) {
                               int v = run[i / 2];
                               return i % 2 ? v & 0x0F : v >> 4;
                             })
                       : put(value, [run](int i) { return run[i]; });
        if (!ok) return ImageError::Damaged;
        // The padding keeps escapes on even lengths: 5 pixels of 4 bits take 3 bytes and move the
        // position by 4.
        pos += bytes + (bytes % 2);
        break;
      }
    }
  }
}

ImageError decodeBits(DibBytes& b, std::uint64_t bits, DibHeader& h, const GridChoice& choose, DecodedDib& out) {
  // Known from the header alone, before any pixel is read: deeper pictures are held as 24-bit ones.
  out.bitsPixel = static_cast<BYTE>(std::min(h.bitCount, 24));
  out.hasAlpha = h.alpha.bits > 0;
  PixelGrid grid;
  if (ImageError e = chooseGrid(h, choose, grid); e != ImageError::None) return e;
  // Passed on through the header, since the row converters see only that.
  h.keepAlpha = out.keepAlpha;
  out.pictureWidth = h.width;
  out.pictureHeight = h.height;
  if (h.compression != BI_RLE8 && h.compression != BI_RLE4)
    return decodeUncompressed(b, bits, h, grid, out.pixels, out.rowSink,
                              out.rowSink ? out.storedRows : StoredRowTarget{});
  if (!out.rowSink) return decodeRle(b, bits, h, grid, out.pixels);
  // Rows the data never reaches have colour 0, as in a kept picture.
  std::vector<bool> sent(static_cast<std::size_t>(grid.height()));
  // Run-length rows arrive bottom first, and the blank ones after them, so a sink has to place
  // each row by its index j and not by the order of calls.
  ImageError e = decodeRle(b, bits, h, grid, out.pixels, [&](int j, const std::uint32_t* row) {
    sent[static_cast<std::size_t>(j)] = true;
    out.rowSink(j, row);
  });
  // After an error the sink has had some rows but gets no blank ones.
  if (e != ImageError::None) return e;
  const std::vector<std::uint32_t> blank(static_cast<std::size_t>(grid.width()), h.palette[0]);
  for (int j = 0; j < grid.height(); ++j)
    if (!sent[static_cast<std::size_t>(j)]) out.rowSink(j, blank.data());
  // Drops the one-row surface decodeRle worked in; with a sink, out.pixels ends empty.
  out.pixels = Surface{};
  return ImageError::None;
}

}  // namespace

ImageError decodeBmpFile(DibBytes& bytes, DecodedDib& out, const GridChoice& choose) {
  constexpr std::size_t kFileHeaderSize = 14;
  Bytes b({});
  if (ImageError e = headerBytes(bytes, b); e != ImageError::None) return e;
  if (!b.has(0, kFileHeaderSize) || b.u8(0) != 'B' || b.u8(1) != 'M') return ImageError::NotAnImage;
  DibHeader h;
  if (ImageError e = parseHeader(b, kFileHeaderSize, false, h); e != ImageError::None) return e;
  // Taken from the header view now, because decodeBits reads on through the same source and may
  // replace the bytes behind it.
  std::uint64_t bits = b.u32(10);
  // Some writers leave the offset 0; the bits then follow the palette.
  if (bits == 0) bits = h.paletteEnd;
  // Pixels may not overlap the header or palette, but a gap after the palette is accepted. Whether
  // enough data follows is left to the decoders.
  if (bits < h.paletteEnd || bits > bytes.size()) return ImageError::Damaged;
  return decodeBits(bytes, bits, h, choose, out);
}

ImageError decodeBmpFile(std::span<const std::uint8_t> bytes, DecodedDib& out) {
  MemoryBytes memory(bytes);
  return decodeBmpFile(memory, out);
}

ImageError decodeBmpFile(const std::string& hostPath, DecodedDib& out, const GridChoice& choose) {
  FileBytes file;
  if (ImageError e = file.open(hostPath, kMaxPictureFileBytes); e != ImageError::None) return e;
  return decodeBmpFile(file, out, choose);
}

ImageError decodePackedDib(std::span<const std::uint8_t> bytes, DecodedDib& out) {
  MemoryBytes memory(bytes);
  DibHeader h;
  if (ImageError e = parseHeader(Bytes(bytes), 0, false, h); e != ImageError::None) return e;
  // There is no file header to give an offset, so the pixels must follow the palette directly.
  return decodeBits(memory, h.paletteEnd, h, {}, out);
}

ImageError decodeIconImage(std::span<const std::uint8_t> bytes, DecodedDib& out) {
  Bytes b(bytes);
  // A PNG image is a valid icon form, so it is told apart here; parseHeader would take its
  // signature for a wrong header size and report NotAnImage.
  if (b.has(0, 4) && b.u8(0) == 0x89 && b.u8(1) == 'P' && b.u8(2) == 'N' && b.u8(3) == 'G') {
    return ImageError::Unsupported;
  }
  MemoryBytes memory(bytes);
  DibHeader h;
  if (ImageError e = parseHeader(b, 0, true, h); e != ImageError::None) return e;
  if (ImageError e = decodeBits(memory, h.paletteEnd, h, {}, out); e != ImageError::None) return e;
  // The mask follows the picture's padded rows: a 32 x 32 picture of 4 bits takes 16 * 32 = 512
  // bytes, and the mask another 4 * 32 = 128.
  const std::size_t maskBits = h.paletteEnd + rowStride(h.width, h.bitCount) * h.height;
  // Copying the header keeps the size and row order; only the depth and the two colours change.
  // Set bits become white, which createIcon reads as background showing through.
  DibHeader maskHeader = h;
  maskHeader.bitCount = 1;
  maskHeader.palette[0] = kBlackPixel;
  maskHeader.palette[1] = kWhitePixel;
  // A mask that is cut short fails the whole icon as Damaged, although its picture has been
  // decoded by then.
  return decodeUncompressed(memory, maskBits, maskHeader, PixelGrid::whole(h.width, h.height), out.mask);
}

}  // namespace gdi
