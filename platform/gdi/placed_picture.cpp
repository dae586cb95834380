#include "platform/gdi/placed_picture.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/resample.h"

namespace gdi {

namespace {

// The rows of `picture` at `width` x `height`: the picture itself at its own
// size, else a resampled copy made once.
PictureRows atSize(const PictureRows& picture, int width, int height, Surface& copy) {
  if (width == picture.width() && height == picture.height()) return picture;
  copy.resize(width, height);
  resample(picture, ScaledWindow{width, height, 0, 0, width, height}, copy.pixels.data(), copy.width);
  return PictureRows(&copy);
}

void tile(const PictureRows& picture, const PicturePlacement& at, int width, int firstRow, int rows, std::uint32_t* out,
          std::size_t stride) {
  Surface copy;
  const PictureRows tileRows = atSize(picture, at.width, at.height, copy);
  std::vector<std::uint32_t> line(static_cast<std::size_t>(at.width));
  const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  for (int y = firstRow; y < firstRow + rows; ++y) {
    tileRows.readRow(wrap(y - at.top, at.height), line.data());
    std::uint32_t* dst = out + static_cast<std::size_t>(y - firstRow) * stride;
    for (int x = 0; x < width;) {
      const int from = wrap(x - at.left, at.width), count = std::min(at.width - from, width - x);
      std::copy_n(line.data() + from, count, dst + x);
      x += count;
    }
  }
}

}  // namespace

void drawPlaced(const PictureRows& picture, const PicturePlacement& at, bool tiled, std::uint32_t background, int width,
                int height, int firstRow, int rows, std::uint32_t* out, std::size_t stride) {
  const bool empty = !picture || picture.width() <= 0 || picture.height() <= 0 || at.width <= 0 || at.height <= 0;
  if (!empty && tiled) return tile(picture, at, width, firstRow, rows, out, stride);
  for (int y = 0; y < rows; ++y) std::fill_n(out + static_cast<std::size_t>(y) * stride, width, background);
  if (empty) return;
  // The part of the placed picture inside the area and the band.
  const int x0 = std::max(at.left, 0), x1 = std::min(at.left + at.width, width);
  const int y0 = std::max({at.top, 0, firstRow}), y1 = std::min({at.top + at.height, height, firstRow + rows});
  if (x0 >= x1 || y0 >= y1) return;
  std::uint32_t* corner = out + static_cast<std::size_t>(y0 - firstRow) * stride + x0;
  if (at.width != picture.width() || at.height != picture.height()) {
    resample(picture, ScaledWindow{at.width, at.height, x0 - at.left, y0 - at.top, x1 - x0, y1 - y0}, corner, stride);
    return;
  }
  std::vector<std::uint32_t> line(static_cast<std::size_t>(picture.width()));
  for (int y = y0; y < y1; ++y, corner += stride) {
    picture.readRow(y - at.top, line.data());
    std::copy(line.data() + (x0 - at.left), line.data() + (x1 - at.left), corner);
  }
}

}  // namespace gdi
