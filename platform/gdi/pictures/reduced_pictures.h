// A small copy of the whole of the last picture the desktop shows only part
// of, for whoever shows it small (the preview): decoded on a thread of its
// own while the desktop decodes its part, so that showing both costs about
// what the longer of the two does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/win16.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The copy is at least this size (as far as the picture is).
constexpr int kReducedWidth = 320, kReducedHeight = 240;

// Starts decoding the picture of `hostPath` whole, reduced, transparency over
// `background`; it replaces the copy of any other. A .bmp file needs none.
void prepareReducedPicture(const std::string& hostPath, std::uint32_t background);

// The copy of that file as it is now, over that background, if it is at
// least width x height; null otherwise. Waits for a decoding under way.
const Surface* reducedPicture(const std::string& hostPath, int width, int height, std::uint32_t background,
                              BYTE* bitsPixel);

}  // namespace gdi
