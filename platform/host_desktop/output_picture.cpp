/*
 * Composes what one output shows, at its device pixels. outputPicture() finds where the picture
 * lies relative to the output's own corner, in a way that depends on the mode, and drawPlaced()
 * renders it. Tiled and spanned pictures are positioned from the box that layoutOf() gives, so
 * they continue from one output to the next.
 */
#include "platform/host_desktop/output_picture.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/gdi/placed_picture.h"
#include "platform/gdi/wallpaper_layout.h"

namespace host_desktop {

namespace {

using gdi::WallpaperMode;

// The picture `scale` times as large, each of its pixels a square of them.
gdi::PictureRows enlarged(const gdi::PictureRows& picture, int scale) {
  if (scale == 1 || !picture) return picture;
  // The row buffer belongs to the reader and is shared by its copies, so reads through them must
  // not run at the same time.
  auto line = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(picture.width()));
  return gdi::PictureRows(picture.width() * scale, picture.height() * scale,
                          [picture, scale, line](int y, std::uint32_t* out) {
                            // At scale 2, rows 0 and 1 both read source row 0, and columns 0 and 1
                            // both take its pixel 0.
                            picture.readRow(y / scale, line->data());
                            for (int x = 0; x < picture.width() * scale; ++x) out[x] = (*line)[x / scale];
                          });
}

}  // namespace

// Each other character is replaced, a slash too, so the result adds no folder to a path: "A/B 1"
// becomes "A_B_1". The cast is needed because isalnum() is undefined for negative values.
std::string fileSafeName(const std::string& name) {
  std::string out;
  for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return out;
}

OutputArea layoutOf(const std::vector<OutputArea>& outputs) {
  if (outputs.empty()) return {};
  // The corner may be negative: outputs at -1920 (1920 wide) and 0 (2560 wide) give left = -1920
  // and a width of 4480.
  int left = outputs[0].x, top = outputs[0].y, right = left, bottom = top;
  for (const OutputArea& o : outputs) {
    left = std::min(left, o.x);
    top = std::min(top, o.y);
    right = std::max(right, o.x + o.width);
    bottom = std::max(bottom, o.y + o.height);
  }
  return OutputArea{left, top, right - left, bottom - top, 1};
}

gdi::Surface outputPicture(const HostWallpaper& wallpaper, const OutputArea& output, const OutputArea& layout) {
  // A scale of zero or less is drawn as 1.
  const int scale = std::max(1, output.scale);
  const int width = output.width * scale, height = output.height * scale;
  const int pw = wallpaper.picture.width(), ph = wallpaper.picture.height();
  const WallpaperMode mode = wallpaper.mode;
  gdi::PictureRows drawn = wallpaper.picture;
  gdi::PicturePlacement at;
  if (!gdi::scales(mode)) {
    drawn = enlarged(wallpaper.picture, scale);
    at = gdi::placePicture(mode, pw * scale, ph * scale, width, height);
    // Tiles run on from the layout's corner, across the outputs.
    if (mode == WallpaperMode::Tile)
      at = {(layout.x - output.x) * scale, (layout.y - output.y) * scale, at.width, at.height};
  } else if (mode == WallpaperMode::Span) {
    // This output's part of the picture placed over the whole layout.
    const gdi::PicturePlacement whole = gdi::placePicture(mode, pw, ph, layout.width, layout.height);
    // Placed in layout units, then moved to this output's corner and multiplied to device pixels.
    // With whole.left and layout.x at 0, an output at x = 1920 of scale 2 gets left = -3840, so it
    // shows the picture from there on.
    at = {(whole.left + layout.x - output.x) * scale, (whole.top + layout.y - output.y) * scale, whole.width * scale,
          whole.height * scale};
  } else {
    at = gdi::placePicture(mode, pw, ph, width, height);
  }
  gdi::Surface out(width, height);
  gdi::drawPlaced(drawn, at, mode == WallpaperMode::Tile, wallpaper.background, width, height, 0, height,
                  out.pixels.data(), static_cast<std::size_t>(width));
  return out;
}

}  // namespace host_desktop
