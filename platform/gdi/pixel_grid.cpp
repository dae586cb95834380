/*
 * Builds the column and row index lists of a PixelGrid, as consecutive runs for an unscaled part
 * or through nearestSource for a stretch, and tests finished lists for gaps and for staying inside
 * a picture.
 */
#include "platform/gdi/pixel_grid.h"

#include <algorithm>
#include <numeric>

namespace gdi {

namespace {

std::vector<int> run(int first, int count) {
  std::vector<int> v(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(v.begin(), v.end(), first);
  return v;
}

// Stretching 2 pixels over 4 gives 0, 0, 1, 1. A length of zero or less gives an empty list and
// skips the loop, so nearestSource never divides by zero here.
std::vector<int> stretch(int sourceLength, int length) {
  std::vector<int> v(static_cast<std::size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) v[i] = nearestSource(i, sourceLength, length);
  return v;
}

// In a sorted list the first and last entries bound all the others.
bool inOrderWithin(const std::vector<int>& v, int length) {
  return !v.empty() && v.front() >= 0 && v.back() < length && std::is_sorted(v.begin(), v.end());
}

}  // namespace

PixelGrid PixelGrid::whole(int width, int height) { return part(0, 0, width, height); }

PixelGrid PixelGrid::part(int left, int top, int width, int height) { return {run(left, width), run(top, height)}; }

PixelGrid PixelGrid::stretched(int pictureWidth, int pictureHeight, int width, int height) {
  return {stretch(pictureWidth, width), stretch(pictureHeight, height)};
}

bool PixelGrid::contiguousColumns() const {
  return !columns.empty() &&
         std::adjacent_find(columns.begin(), columns.end(), [](int a, int b) { return b != a + 1; }) == columns.end();
}

bool PixelGrid::fits(int width, int height) const {
  return inOrderWithin(columns, width) && inOrderWithin(rows, height);
}

}  // namespace gdi
