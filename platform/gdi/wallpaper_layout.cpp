#include "platform/gdi/wallpaper_layout.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

namespace {

// Scaled sizes are kept well inside int, whatever the proportions.
constexpr std::int64_t kLargestSide = 1 << 30;

// `side` * `to` / `from`, rounded to the nearest, at least 1.
int scaledSide(int side, int to, int from) {
  const std::int64_t v = (2 * static_cast<std::int64_t>(side) * to + from) / (2 * static_cast<std::int64_t>(from));
  return static_cast<int>(std::clamp<std::int64_t>(v, 1, kLargestSide));
}

}  // namespace

PicturePlacement placePicture(WallpaperMode mode, int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  int width = pictureWidth, height = pictureHeight;
  if (mode == WallpaperMode::Tile) return PicturePlacement{0, 0, width, height};
  if (scales(mode) && pictureWidth > 0 && pictureHeight > 0 && areaWidth > 0 && areaHeight > 0) {
    // Which side meets the area's: the picture is wider than the area when
    // pictureWidth / pictureHeight > areaWidth / areaHeight.
    const bool wider = static_cast<std::int64_t>(pictureWidth) * areaHeight >
                       static_cast<std::int64_t>(areaWidth) * pictureHeight;
    const bool widthMeets = mode == WallpaperMode::Fit ? wider : !wider;
    if (mode == WallpaperMode::Stretch) {
      width = areaWidth;
      height = areaHeight;
    } else if (widthMeets) {
      width = areaWidth;
      height = scaledSide(pictureHeight, areaWidth, pictureWidth);
    } else {
      height = areaHeight;
      width = scaledSide(pictureWidth, areaHeight, pictureHeight);
    }
  }
  // Division toward zero puts the odd pixel right and below, both for a
  // margin and for an overflow.
  return PicturePlacement{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

}  // namespace gdi
