// The one engine behind BitBlt, StretchBlt, PatBlt and the brush fills.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/dc.h"

namespace gdi {

// A source rectangle in a DC's logical coordinates; negative extents mirror.
struct SourceArea {
  DeviceContext* dc = nullptr;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Combines `brush` (the pattern), the source scaled nearest-neighbour to the
// destination, and the destination by the ternary raster operation `rop`
// over the destination rectangle, clipped to the destination DC. A
// monochrome source takes the destination's text colour for black and
// background colour for white; a colour source on a monochrome destination
// becomes white where it has the source DC's background colour, else black.
// False when the operation needs a source and there is none.
bool rasterTransfer(DeviceContext& dest, int x, int y, int width, int height, const SourceArea* source, DWORD rop,
                    HBRUSH brush);

}  // namespace gdi
