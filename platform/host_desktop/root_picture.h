// The picture of the whole X root: the wallpaper placed by its mode on each
// monitor, tiled from the root's corner or spanned over the monitors'
// bounding box, on the desktop colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/picture_rows.h"
#include "platform/gdi/wallpaper_layout.h"
#include "platform/host_desktop/monitor.h"

namespace host_desktop {

// The root's rows firstRow to firstRow + rows - 1 of its width x height
// (0x00RRGGBB) to `out`, `stride` pixels a row: a band at a time, so that no
// copy of the whole root need be held. A picture is cut at its monitor's
// edges; with no monitors, the whole root is one.
void composeRoot(const gdi::PictureRows& picture, gdi::WallpaperMode mode, std::uint32_t background,
                 const std::vector<Monitor>& monitors, int width, int height, int firstRow, int rows,
                 std::uint32_t* out, std::size_t stride);

// The same with each monitor its own picture and mode, found by pictureFor
// (a Span picture fills its own monitor); with no monitors, the whole root
// shows the first.
void composeRootEach(const std::vector<OwnPicture>& own, std::uint32_t background, const std::vector<Monitor>& monitors,
                     int width, int height, int firstRow, int rows, std::uint32_t* out, std::size_t stride);

}  // namespace host_desktop

namespace host_desktop {

// The most pixels a picture composed over the monitors holds: past it, the
// whole is made smaller (the desktop scales it to its monitors again).
inline constexpr long long kMaxComposedPixels = 16'000'000;

// Every monitor's own picture composed on one picture of the monitors'
// bounding box, as composeRootEach places them, for desktops that take one
// picture spanned over all monitors.
gdi::Surface composeBoundingBox(const std::vector<OwnPicture>& own, std::uint32_t background);

}  // namespace host_desktop
