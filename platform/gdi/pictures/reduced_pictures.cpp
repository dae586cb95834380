/*
 * Keeps one reduced picture in a process-wide slot, decoded on a background thread. Preparing
 * records the path, file version and background and starts the decoding; a lookup checks them,
 * waits for the result and lends a pointer into the slot. Nothing locks the slot, so the two calls
 * must not overlap, and a lent pointer lasts only until the next preparation.
 */
#include "platform/gdi/pictures/reduced_pictures.h"

#include <future>
#include <optional>

#include "platform/gdi/file_version.h"
#include "platform/gdi/pictures/picture_decoder.h"

namespace gdi {

namespace {


struct Decoded {
  ImageError error = ImageError::None;
  Surface pixels;
  BYTE bitsPixel = 24;
};

struct Reduced {
  std::string hostPath;
  std::optional<FileVersion> version;
  std::uint32_t background = 0;
  std::future<Decoded> decoding;
  std::optional<Decoded> done;
};

Reduced& reduced() {
  static Reduced r;
  return r;
}

bool isBmpFile(const std::string& hostPath) {
  char signature[2] = {};
  FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return false;
  const bool bmp = std::fread(signature, 1, 2, f) == 2 && signature[0] == 'B' && signature[1] == 'M';
  std::fclose(f);
  return bmp;
}

}  // namespace

void prepareReducedPicture(const std::string& hostPath, std::uint32_t background) {
  Reduced& r = reduced();
  if (r.decoding.valid()) r.decoding.wait();
  // Leaves the path empty, so that after the early return for a BMP lookups answer null.
  r = Reduced{};
  if (isBmpFile(hostPath)) return;
  r.hostPath = hostPath;
  // Taken before decoding starts, so that a file rewritten meanwhile no longer matches at lookup.
  r.version = versionOf(hostPath);
  r.background = background;
  r.decoding = std::async(std::launch::async, [hostPath, background] {
    Decoded d;
    DecodedPicture info;
    auto small = [background](int, int) { return PictureRequest{{}, kReducedWidth, kReducedHeight, background}; };
    d.error = readPicture(hostPath, small, d.pixels, &info);
    d.bitsPixel = info.bitsPixel;
    return d;
  });
}

const Surface* reducedPicture(const std::string& hostPath, int width, int height, std::uint32_t background,
                              BYTE* bitsPixel) {
  Reduced& r = reduced();
  if (r.hostPath.empty() || r.hostPath != hostPath || r.background != background) return nullptr;
  // A future gives its result only once; kept in done, it serves later lookups too.
  if (r.decoding.valid()) r.done = r.decoding.get();
  if (!r.done || r.done->error != ImageError::None || !r.version || versionOf(hostPath) != r.version) return nullptr;
  // The copy is never enlarged: a 200 x 100 picture cannot answer a request for 320 x 240.
  if (r.done->pixels.width < width || r.done->pixels.height < height) return nullptr;
  if (bitsPixel) *bitsPixel = r.done->bitsPixel;
  return &r.done->pixels;
}

}  // namespace gdi
