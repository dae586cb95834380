// .bmp files through the system's own strict decoder, reading only the rows
// and columns of the part asked for.
#include <algorithm>
#include <variant>
#include <vector>

#include "platform/gdi/bgr_pixels.h"
#include "platform/gdi/dib_bytes.h"
#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {

namespace {

class BmpSource final : public PictureSource {
 public:
  ImageError open(PictureInput& input, StoredPicture& picture) override {
    if (input.hostPath().empty()) {
      bytes_.emplace<MemoryBytes>(input.memory());
    } else if (ImageError e = bytes_.emplace<FileBytes>().open(input.hostPath(), kMaxPictureFileBytes);
               e != ImageError::None) {
      return e;
    }
    // The header alone: a grid the size of one pixel stops the decoder before any pixel is read.
    DecodedDib header;
    header.rowSink = [](int, const std::uint32_t*) {};
    ImageError e = decodeBmpFile(bytes(), header, [&](int width, int height) {
      picture.width = width;
      picture.height = height;
      return PixelGrid{};
    });
    if (picture.width <= 0) return e;
    picture.bitsPixel = header.bitsPixel;
    hasAlpha_ = header.hasAlpha;
    return ImageError::None;
  }

  // 24-bit rows are copied from the file into place; others narrowed from
  // the decoder's, which are opaque without alpha.
  bool readBgr(const PictureRect& part, const std::function<std::uint8_t*(int)>& target, ImageError& error) override {
    if (hasAlpha_) return false;
    DecodedDib dib;
    dib.rowSink = [&](int j, const std::uint32_t* row) { narrowToBgr(row, target(j), part.width); };
    dib.storedRows = target;
    error = decodeBmpFile(bytes(), dib,
                          [&](int, int) { return PixelGrid::part(part.left, part.top, part.width, part.height); });
    return true;
  }

  ImageError read(const PictureRect& part, int, const StoredRowSink& sink) override {
    DecodedDib dib;
    dib.keepAlpha = true;
    std::vector<std::uint32_t> opaque(static_cast<std::size_t>(part.width));
    auto send = [&](const std::uint32_t* row) {
      if (dib.hasAlpha) return sink(row);
      for (int x = 0; x < part.width; ++x) opaque[x] = row[x] | 0xFF000000u;
      sink(opaque.data());
    };
    // Uncompressed rows come top to bottom; run-length ones as stored, so
    // those that come early wait for the ones above them.
    std::vector<std::vector<std::uint32_t>> early;
    int next = 0;
    dib.rowSink = [&](int j, const std::uint32_t* row) {
      if (j != next) {
        if (early.empty()) early.resize(static_cast<std::size_t>(part.height));
        early[j].assign(row, row + part.width);
        return;
      }
      send(row);
      for (++next; next < static_cast<int>(early.size()) && !early[next].empty(); ++next) {
        send(early[next].data());
        early[next] = {};
      }
    };
    return decodeBmpFile(bytes(), dib,
                         [&](int, int) { return PixelGrid::part(part.left, part.top, part.width, part.height); });
  }

 private:
  DibBytes& bytes() {
    if (auto* m = std::get_if<MemoryBytes>(&bytes_)) return *m;
    return std::get<FileBytes>(bytes_);
  }

  std::variant<std::monostate, MemoryBytes, FileBytes> bytes_;
  bool hasAlpha_ = false;
};

}  // namespace

std::unique_ptr<PictureSource> makeBmpSource() { return std::make_unique<BmpSource>(); }

}  // namespace gdi::pictures
