/*
 * Turns bitmap and icon bytes, from memory or a host file, into GDI handles. Each loader decodes
 * into a local DecodedDib, registers an object in the system table, and returns a Loaded carrying
 * either the handle or an ImageError. Decoding errors pass through unchanged, while a table that
 * yields no handle becomes NoHandles. Icon files are read whole and go through the same parser as
 * icons in memory.
 */
#include "platform/gdi/bitmap_files.h"

#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/gdi_objects.h"

namespace gdi {

namespace {

template <class H>
Loaded<H> failed(ImageError e) {
  Loaded<H> result;
  result.error = e;
  return result;
}

Loaded<HBITMAP> addBitmap(DecodedDib& dib) {
  // Created empty because the decoded surface is moved in afterwards, which leaves the caller's
  // dib without its pixels.
  auto object = std::make_unique<BitmapObject>(0, 0, false, dib.bitsPixel);
  object->pixels = std::move(dib.pixels);
  HBITMAP h = Objects::system().add(std::move(object));
  return h ? Loaded<HBITMAP>{h, ImageError::None} : failed<HBITMAP>(ImageError::NoHandles);
}

// Little-endian and without a bounds check: the caller must have made sure that o + 1 lies inside
// b.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t o) {
  return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8));
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t o) {
  return static_cast<std::uint32_t>(u16(b, o)) | (static_cast<std::uint32_t>(u16(b, o + 2)) << 16);
}

}  // namespace

Loaded<HBITMAP> loadBitmapMemory(std::span<const std::uint8_t> bytes) {
  DecodedDib dib;
  bool isFile = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  ImageError e = isFile ? decodeBmpFile(bytes, dib) : decodePackedDib(bytes, dib);
  if (e != ImageError::None) return failed<HBITMAP>(e);
  return addBitmap(dib);
}

Loaded<HBITMAP> loadBitmapFile(const std::string& hostPath) {
  DecodedDib dib;
  if (ImageError e = decodeBmpFile(hostPath, dib); e != ImageError::None) return failed<HBITMAP>(e);
  return addBitmap(dib);
}

Loaded<HBITMAP> loadBitmapFileStretched(const std::string& hostPath, int width, int height) {
  DecodedDib dib;
  auto stretch = [width, height](int pictureWidth, int pictureHeight) {
    return PixelGrid::stretched(pictureWidth, pictureHeight, width, height);
  };
  if (ImageError e = decodeBmpFile(hostPath, dib, stretch); e != ImageError::None) return failed<HBITMAP>(e);
  return addBitmap(dib);
}

// ICONDIR: reserved 0, type 1, count; then 16-byte entries: width, height,
// colour count, reserved, planes, bit count, size, offset.
Loaded<HICON> loadIconMemory(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kDirHeader = 6, kEntry = 16;
  if (bytes.size() < kDirHeader || u16(bytes, 0) != 0 || (u16(bytes, 2) != 1 && u16(bytes, 2) != 2)) {
    return failed<HICON>(ImageError::NotAnImage);
  }
  const std::size_t count = u16(bytes, 4);
  if (count == 0 || bytes.size() < kDirHeader + count * kEntry) return failed<HICON>(ImageError::Damaged);
  // 32 x 32 in 16 colours is the system's own form; take it if it is there.
  std::size_t best = 0;
  // Size weighs more than colours: a 32 x 32 entry scores 2, or 3 in 16 colours, while a 16 x 16
  // one in 16 colours scores 1. Starting from -1 accepts the first entry even at 0, and the strict
  // comparison keeps the earliest of equals.
  int bestScore = -1;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t e = kDirHeader + i * kEntry;
    bool size32 = bytes[e] == 32 && bytes[e + 1] == 32;
    bool colours16 = bytes[e + 2] == 16 || u16(bytes, e + 6) == 4;
    int score = (size32 ? 2 : 0) + (colours16 ? 1 : 0);
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  const std::size_t entry = kDirHeader + best * kEntry;
  const std::uint64_t size = u32(bytes, entry + 8), offset = u32(bytes, entry + 12);
  // The offset is checked first so that the subtraction cannot wrap; both values come from the
  // file and may hold anything.
  if (offset > bytes.size() || size > bytes.size() - offset) return failed<HICON>(ImageError::Damaged);
  DecodedDib dib;
  if (ImageError e = decodeIconImage(bytes.subspan(offset, size), dib); e != ImageError::None) {
    return failed<HICON>(e);
  }
  HICON h = createIcon(dib.pixels, dib.mask);
  return h ? Loaded<HICON>{h, ImageError::None} : failed<HICON>(ImageError::NoHandles);
}

Loaded<HICON> loadIconFile(const std::string& hostPath) {
  FileBytes file;
  if (ImageError e = file.open(hostPath, kMaxFileBytes); e != ImageError::None) return failed<HICON>(e);
  const std::size_t size = static_cast<std::size_t>(file.size());
  // An empty file skips the read and reaches loadIconMemory as an empty span, which answers
  // NotAnImage.
  const std::uint8_t* bytes = size ? file.get(0, size) : nullptr;
  if (size && !bytes) return failed<HICON>(ImageError::Unreadable);
  return loadIconMemory({bytes, size});
}

HICON createIcon(const Surface& color, const Surface& mask) {
  // Unequal or empty surfaces give 0, which loadIconMemory reports as NoHandles too.
  if (color.width <= 0 || color.height <= 0 || color.width != mask.width || color.height != mask.height) return 0;
  return Objects::system().add(std::make_unique<IconObject>(color, mask));
}

}  // namespace gdi
