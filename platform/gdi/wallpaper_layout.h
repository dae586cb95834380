// How a wallpaper is placed on a screen: the six modes and the geometry of each.
#pragma once

#include <cstdint>

namespace gdi {

// The values are the digits a group list stores; keep them.
enum class WallpaperMode : std::uint8_t {
  Centre = 0,   // the picture at its own size, in the middle
  Tile = 1,     // the picture at its own size, repeated from the top-left corner
  Fill = 2,     // covers the area, proportions kept, the overflow cut equally from both sides
  Fit = 3,      // the whole picture, proportions kept, centred on the desktop colour
  Stretch = 4,  // scaled to the area's exact size
  Span = 5,     // Fill over the bounding box of all monitors together
};

// True for the modes that resample the picture.
constexpr bool scales(WallpaperMode mode) { return mode != WallpaperMode::Centre && mode != WallpaperMode::Tile; }

// The picture scaled to width x height with its top-left corner at (left, top),
// relative to the area's own top-left; whatever falls outside the area is cut.
// For Tile it is the first tile, repeated right and down.
struct PicturePlacement {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PicturePlacement&) const = default;
};

// Where a pictureWidth x pictureHeight picture goes on an area of areaWidth x
// areaHeight. Span places as Fill: its area is the monitors' bounding box.
// Odd differences leave the extra pixel at the right and the bottom, as the
// centred picture always has. A scaled side is never less than one pixel.
PicturePlacement placePicture(WallpaperMode mode, int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

}  // namespace gdi
