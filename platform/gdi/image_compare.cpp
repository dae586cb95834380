/*
 * Compares two surfaces pixel by pixel and gathers the count, the largest channel delta and the
 * bounding box of the differences in one pass. Surfaces of unequal size return at once, with the
 * other fields at their defaults.
 */
#include "platform/gdi/image_compare.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

ImageDifference compareImages(const Surface& actual, const Surface& expected, int channelTolerance) {
  ImageDifference d;
  d.sameSize = actual.width == expected.width && actual.height == expected.height;
  if (!d.sameSize) return d;
  // Starts inside out, so the first differing pixel sets all four edges.
  int left = actual.width, top = actual.height, right = 0, bottom = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      std::uint32_t a = actual.at(x, y), e = expected.at(x, y);
      int delta = 0;
      for (int shift : {16, 8, 0}) {
        delta = std::max(delta,
                         std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF)));
      }
      // Recorded before the tolerance test, so differences within the tolerance show up here too.
      d.largestChannelDelta = std::max(d.largestChannelDelta, delta);
      if (delta <= channelTolerance) continue;
      ++d.differingPixels;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (d.differingPixels > 0) {
    d.where = RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                   static_cast<std::int16_t>(bottom)};
  }
  return d;
}

}  // namespace gdi
