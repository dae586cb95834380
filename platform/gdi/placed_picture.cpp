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

// Each row of the tile is read once: straight into the row where a whole
// tile fits, the rest copied from there; through a line where none fits.
void tile(const PictureRows& picture, const PicturePlacement& at, int width, int firstRow, int rows, std::uint32_t* out,
          std::size_t stride) {
  Surface copy;
  const PictureRows tileRows = atSize(picture, at.width, at.height, copy);
  const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  // Where a whole tile begins in each row, if one fits.
  const int whole = wrap(at.left, at.width);
  const bool fits = whole + at.width <= width;
  std::vector<std::uint32_t> line(fits ? 0 : static_cast<std::size_t>(at.width));
  for (int y = firstRow; y < firstRow + rows; ++y) {
    std::uint32_t* dst = out + static_cast<std::size_t>(y - firstRow) * stride;
    const std::uint32_t* source = dst + whole;
    if (fits) tileRows.readRow(wrap(y - at.top, at.height), dst + whole);
    else {
      tileRows.readRow(wrap(y - at.top, at.height), line.data());
      source = line.data();
    }
    for (int x = 0; x < width;) {
      const int from = wrap(x - at.left, at.width), count = std::min(at.width - from, width - x);
      if (!fits || x != whole) std::copy_n(source + from, count, dst + x);
      x += count;
    }
  }
}

}  // namespace

void drawPlaced(const PictureRows& picture, const PicturePlacement& at, bool tiled, std::uint32_t background, int width,
                int height, int firstRow, int rows, std::uint32_t* out, std::size_t stride) {
  const bool empty = !picture || picture.width() <= 0 || picture.height() <= 0 || at.width <= 0 || at.height <= 0;
  if (!empty && tiled) return tile(picture, at, width, firstRow, rows, out, stride);
  // The part of the placed picture inside the area and the band.
  const int x0 = empty ? 0 : std::max(at.left, 0), x1 = empty ? 0 : std::min(at.left + at.width, width);
  const int y0 = empty ? firstRow : std::max({at.top, 0, firstRow});
  const int y1 = empty ? firstRow : std::min({at.top + at.height, height, firstRow + rows});
  const bool covers = x0 < x1 && y0 < y1;
  // The desktop colour only where no picture pixel goes.
  for (int y = firstRow; y < firstRow + rows; ++y) {
    std::uint32_t* row = out + static_cast<std::size_t>(y - firstRow) * stride;
    if (!covers || y < y0 || y >= y1) {
      std::fill_n(row, width, background);
      continue;
    }
    std::fill_n(row, x0, background);
    std::fill_n(row + x1, width - x1, background);
  }
  if (!covers) return;
  std::uint32_t* corner = out + static_cast<std::size_t>(y0 - firstRow) * stride + x0;
  if (at.width != picture.width() || at.height != picture.height()) {
    resample(picture, ScaledWindow{at.width, at.height, x0 - at.left, y0 - at.top, x1 - x0, y1 - y0}, corner, stride);
    return;
  }
  // Rows that lie whole inside the area are read where they go.
  const bool wholeRows = x0 == at.left && x1 == at.left + at.width;
  std::vector<std::uint32_t> line(wholeRows ? 0 : static_cast<std::size_t>(picture.width()));
  for (int y = y0; y < y1; ++y, corner += stride) {
    if (wholeRows) {
      picture.readRow(y - at.top, corner);
      continue;
    }
    picture.readRow(y - at.top, line.data());
    std::copy(line.data() + (x0 - at.left), line.data() + (x1 - at.left), corner);
  }
}

}  // namespace gdi
