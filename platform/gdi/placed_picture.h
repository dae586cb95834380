// A picture drawn where a wallpaper mode places it, on the desktop colour:
// one routine for the system's desktop, its preview and the host's pictures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/picture_rows.h"
#include "platform/gdi/wallpaper_layout.h"

namespace gdi {

// Rows firstRow..firstRow + rows - 1 of an area of width x height: `picture`
// scaled to `at`'s size (resampled, unless it is the picture's own size) with
// its corner at `at`'s, repeated right and down from there when `tiled`, and
// `background` wherever it does not reach. Row firstRow goes to `out`, each
// next one `stride` pixels on. No picture, or one without pixels, is all
// background.
void drawPlaced(const PictureRows& picture, const PicturePlacement& at, bool tiled, std::uint32_t background, int width,
                int height, int firstRow, int rows, std::uint32_t* out, std::size_t stride);

}  // namespace gdi
