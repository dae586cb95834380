// Scaling a photo for the screen: area averaging when reducing, bilinear when
// enlarging, so that neither fine detail shimmers nor large pixels show steps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/picture_rows.h"

namespace gdi {

// A window of a picture scaled to scaledWidth x scaledHeight: its columns
// left..left+width-1 and rows top..top+height-1, all inside the scaled picture.
struct ScaledWindow {
  int scaledWidth = 0, scaledHeight = 0;
  int left = 0, top = 0, width = 0, height = 0;
};

// Writes the window's rows (0x00RRGGBB) to `out`, `stride` pixels apart. Only
// the source rows and columns the window needs are read, each row once; the
// cost is that of the window, not of the whole scaled picture. A source or
// window without pixels writes nothing.
void resample(const PictureRows& source, const ScaledWindow& window, std::uint32_t* out, std::size_t stride);

}  // namespace gdi
