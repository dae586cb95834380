// Which pixels of a picture a decoder keeps, so that a caller that shows only
// part of a picture, or shows it smaller, never holds the rest.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi {

// Source offset of destination offset `i` when `sourceLength` pixels are
// stretched nearest-neighbour over `destLength` (StretchBlt's mapping).
constexpr int nearestSource(int i, int sourceLength, int destLength) {
  return static_cast<int>(static_cast<std::int64_t>(i) * sourceLength / destLength);
}

// Pixel (i, j) of the result is pixel (columns[i], rows[j]) of the picture.
// Both lists are non-decreasing.
struct PixelGrid {
  std::vector<int> columns;
  std::vector<int> rows;

  int width() const { return static_cast<int>(columns.size()); }
  int height() const { return static_cast<int>(rows.size()); }
  // Every pixel of a width x height picture.
  static PixelGrid whole(int width, int height);
  // The width x height pixels from (left, top).
  static PixelGrid part(int left, int top, int width, int height);
  // A pictureWidth x pictureHeight picture stretched to width x height as
  // StretchBlt draws it.
  static PixelGrid stretched(int pictureWidth, int pictureHeight, int width, int height);

  // True when the columns are one unbroken run (a part of the picture).
  bool contiguousColumns() const;
  // True when every index lies inside a width x height picture, in order.
  bool fits(int width, int height) const;
};

}  // namespace gdi
