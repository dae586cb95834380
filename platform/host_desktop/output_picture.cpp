#include "platform/host_desktop/output_picture.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/resample.h"
#include "platform/gdi/wallpaper_layout.h"

namespace host_desktop {

namespace {

using gdi::WallpaperMode;

// Draws the picture enlarged `scale` times pixel by pixel, its corner at
// (left, top) of `out`, repeated right and down from there when `tiled`.
void replicate(const gdi::PictureRows& picture, int scale, int left, int top, bool tiled, gdi::Surface& out) {
  const int w = picture.width() * scale, h = picture.height() * scale;
  if (tiled) {
    // The first tile that reaches the output's corner.
    left = left % w - (left % w > 0 ? w : 0);
    top = top % h - (top % h > 0 ? h : 0);
  }
  std::vector<std::uint32_t> line(static_cast<std::size_t>(picture.width()));
  int lastRow = -1;
  for (int y = std::max(0, top); y < out.height && (tiled || y < top + h); ++y) {
    const int row = (y - top) % h / scale;
    if (row != lastRow) picture.readRow(row, line.data());
    lastRow = row;
    std::uint32_t* dst = &out.pixels[static_cast<std::size_t>(y) * out.width];
    for (int x = std::max(0, left); x < out.width && (tiled || x < left + w); ++x)
      dst[x] = line[static_cast<std::size_t>((x - left) % w / scale)];
  }
}

}  // namespace

gdi::Surface outputPicture(const HostWallpaper& wallpaper, const OutputArea& output, const OutputArea& layout) {
  const int scale = std::max(1, output.scale);
  gdi::Surface out(output.width * scale, output.height * scale, wallpaper.background);
  const gdi::PictureRows& picture = wallpaper.picture;
  if (!picture || picture.width() <= 0 || picture.height() <= 0 || out.pixels.empty()) return out;
  const WallpaperMode mode = wallpaper.mode;
  if (mode == WallpaperMode::Tile) {
    replicate(picture, scale, (layout.x - output.x) * scale, (layout.y - output.y) * scale, true, out);
    return out;
  }
  if (mode == WallpaperMode::Centre) {
    const gdi::PicturePlacement p =
        gdi::placePicture(mode, picture.width() * scale, picture.height() * scale, out.width, out.height);
    replicate(picture, scale, p.left, p.top, false, out);
    return out;
  }
  // The scaled modes resample straight to device pixels; Span places over the
  // whole layout, of which this output shows its part.
  gdi::PicturePlacement p;
  if (mode == WallpaperMode::Span) {
    p = gdi::placePicture(mode, picture.width(), picture.height(), layout.width, layout.height);
    p = {(p.left + layout.x - output.x) * scale, (p.top + layout.y - output.y) * scale, p.width * scale,
         p.height * scale};
  } else {
    p = gdi::placePicture(mode, picture.width(), picture.height(), out.width, out.height);
  }
  const int x0 = std::max(0, p.left), y0 = std::max(0, p.top);
  const int x1 = std::min(out.width, p.left + p.width), y1 = std::min(out.height, p.top + p.height);
  if (x0 >= x1 || y0 >= y1) return out;
  gdi::resample(picture, gdi::ScaledWindow{p.width, p.height, x0 - p.left, y0 - p.top, x1 - x0, y1 - y0},
                &out.pixels[static_cast<std::size_t>(y0) * out.width + x0], static_cast<std::size_t>(out.width));
  return out;
}

}  // namespace host_desktop
