/*
 * Walks the first directory of a TIFF structure, in either byte order, until it meets the
 * orientation tag, and falls back to 1 as soon as a check fails.
 */
#include "platform/gdi/pictures/exif_orientation.h"

#include <cstring>

namespace gdi::pictures {

int exifOrientation(std::span<const std::uint8_t> exif) {
  if (exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0\0", 6) == 0) exif = exif.subspan(6);
  if (exif.size() < 8) return 1;
  const bool little = exif[0] == 'I' && exif[1] == 'I';
  if (!little && !(exif[0] == 'M' && exif[1] == 'M')) return 1;
  auto u16 = [&](std::size_t at) -> unsigned {
    return little ? exif[at] | (exif[at + 1] << 8) : (exif[at] << 8) | exif[at + 1];
  };
  auto u32 = [&](std::size_t at) -> std::uint32_t {
    return little ? u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16)
                  : (static_cast<std::uint32_t>(u16(at)) << 16) | u16(at + 2);
  };
  if (u16(2) != 42) return 1;
  const std::uint32_t ifd = u32(4);
  // At least 8 bytes are left here, so the subtraction cannot wrap, and the two count bytes are
  // inside the data.
  if (ifd > exif.size() - 2) return 1;
  const unsigned count = u16(ifd);
  for (unsigned i = 0; i < count; ++i) {
    // Entries of 12 bytes follow the count: with the directory at 8, entry 1 starts at 22 and
    // needs 34 bytes.
    const std::size_t entry = ifd + 2 + static_cast<std::size_t>(i) * 12;
    if (entry + 12 > exif.size()) return 1;
    if (u16(entry) != 0x0112) continue;
    const unsigned type = u16(entry + 2), value = u16(entry + 8);  // SHORT, held in the entry
    return type == 3 && value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

}  // namespace gdi::pictures
