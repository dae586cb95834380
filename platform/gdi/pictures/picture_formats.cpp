/*
 * Compares a file's first bytes with a fixed list of signature tests and makes the decoder paired
 * with the first one that matches. The tests look at content alone and keep no state, and a head
 * too short for a signature simply fails that test. The decoder comes back unopened, so the caller
 * still has to open it on the input before reading rows.
 */
#include "platform/gdi/pictures/picture_formats.h"

#include <cstring>
#include <string_view>

#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {

namespace {

bool startsWith(std::span<const std::uint8_t> b, std::string_view s, std::size_t at = 0) {
  return b.size() >= at + s.size() && std::memcmp(b.data() + at, s.data(), s.size()) == 0;
}

bool isBmp(std::span<const std::uint8_t> b) { return startsWith(b, "BM"); }
bool isJpeg(std::span<const std::uint8_t> b) { return startsWith(b, "\xFF\xD8\xFF"); }
bool isPng(std::span<const std::uint8_t> b) { return startsWith(b, "\x89PNG\r\n\x1A\n"); }
bool isGif(std::span<const std::uint8_t> b) { return startsWith(b, "GIF87a") || startsWith(b, "GIF89a"); }
bool isWebp(std::span<const std::uint8_t> b) { return startsWith(b, "RIFF") && startsWith(b, "WEBP", 8); }
bool isTiff(std::span<const std::uint8_t> b) {
  // The lengths are spelled out because these literals hold a zero byte: taken as a plain C
  // string, the big-endian one would end after MM and accept far too much.
  return startsWith(b, std::string_view("II*\0", 4)) || startsWith(b, std::string_view("MM\0*", 4)) ||
         startsWith(b, std::string_view("II+\0", 4)) || startsWith(b, std::string_view("MM\0+", 4));
}
// A bare codestream or the ISO container.
bool isJxl(std::span<const std::uint8_t> b) {
  return startsWith(b, "\xFF\x0A") || startsWith(b, std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12));
}
// An ISO file whose brands name HEIF pictures (HEIC, AVIF and their kin).
bool isHeif(std::span<const std::uint8_t> b) {
  // Passing this also proves that b holds at least eight bytes, so the four size bytes read below
  // exist.
  if (!startsWith(b, "ftyp", 4)) return false;
  static constexpr std::string_view kBrands[] = {"heic", "heix", "heim", "heis", "hevc",
                                                 "hevx", "mif1", "msf1", "avif", "avis"};
  // The box may claim more than the head holds, so the smaller of the two bounds the search. A box
  // of 24 bytes has its brands at 8, 16 and 20.
  const std::size_t boxSize = std::min<std::size_t>(b.size(),
                                                    (std::size_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
  for (std::size_t at = 8; at + 4 <= boxSize; at += 4) {
    if (at == 12) continue;  // the minor version
    for (std::string_view brand : kBrands)
      if (startsWith(b, brand, at)) return true;
  }
  return false;
}

struct Format {
  bool (*matches)(std::span<const std::uint8_t>);
  std::unique_ptr<PictureSource> (*make)();
};

constexpr Format kFormats[] = {
    {isBmp, makeBmpSource},   {isJpeg, makeJpegSource}, {isPng, makePngSource},   {isGif, makeGifSource},
    {isWebp, makeWebpSource}, {isTiff, makeTiffSource}, {isHeif, makeHeifSource}, {isJxl, makeJxlSource},
};

}  // namespace

std::unique_ptr<PictureSource> sourceFor(std::span<const std::uint8_t> head) {
  for (const Format& format : kFormats)
    if (format.matches(head)) return format.make();
  return nullptr;
}

}  // namespace gdi::pictures
