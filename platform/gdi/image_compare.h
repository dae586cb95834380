// Comparing a picture with a reference image, as screenshot tests do.
#pragma once

#include <cstddef>

#include "platform/gdi/surface.h"

namespace gdi {

struct ImageDifference {
  bool sameSize = false;
  // Pixels where some channel differs by more than the tolerance.
  std::size_t differingPixels = 0;
  // The largest channel difference anywhere (0-255).
  int largestChannelDelta = 0;
  // The bounding box of the differing pixels; empty when none.
  RECT where{};

  bool matches(std::size_t allowedPixels = 0) const { return sameSize && differingPixels <= allowedPixels; }
};

ImageDifference compareImages(const Surface& actual, const Surface& expected, int channelTolerance);

}  // namespace gdi
