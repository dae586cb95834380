/*
 * Composes the wallpaper of a whole X root, or of the box around a set of monitors, into rows of
 * 32-bit pixels. composeRoot() lays one picture over the monitors and composeRootEach() gives each
 * monitor its own; both can produce just a band of rows, with `out` pointing at the band's first
 * row. They share placedOn(), which yields root coordinates, and drawIn(), which clips.
 * composeBoundingBox() shrinks an oversized box and its pictures by one factor, then runs
 * composeRootEach() over it as a single band.
 */
#include "platform/host_desktop/root_picture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/gdi/placed_picture.h"

namespace host_desktop {

namespace {

// The picture placed at `at` (root coordinates) within `area`, cut at the
// area's and the root's edges, for the band's rows.
void drawIn(const gdi::PictureRows& picture, gdi::PicturePlacement at, bool tiled, std::uint32_t background,
            const Monitor& area, int width, int height, int firstRow, int rows, std::uint32_t* out,
            std::size_t stride) {
  // What the area, the root and the band have in common, the ends exclusive. On a root 1080 rows
  // high, a band of 64 rows from 1056 keeps rows 1056 to 1080; an area outside the band draws
  // nothing.
  const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.width, width);
  const int y0 = std::max({area.y, 0, firstRow}), y1 = std::min({area.y + area.height, height, firstRow + rows});
  if (x0 >= x1 || y0 >= y1) return;
  // The placing is made relative to the area's visible top, not to y0, which moves with the band.
  // Measured from y0, the picture would start afresh in each band.
  const int areaTop = std::max(area.y, 0);
  at.left -= x0;
  at.top -= areaTop;
  gdi::drawPlaced(picture, at, tiled, background, x1 - x0, std::min(area.y + area.height, height) - areaTop,
                  y0 - areaTop, y1 - y0, out + static_cast<std::size_t>(y0 - firstRow) * stride + x0, stride);
}

// Places the picture as if the area began at 0,0, then moves it into root coordinates: a left of
// 460 on a monitor at x = 1920 becomes 2380.
gdi::PicturePlacement placedOn(const gdi::PictureRows& picture, gdi::WallpaperMode mode, const Monitor& area) {
  gdi::PicturePlacement at = gdi::placePicture(mode, picture.width(), picture.height(), area.width, area.height);
  at.left += area.x;
  at.top += area.y;
  return at;
}

}  // namespace

void composeRoot(const gdi::PictureRows& picture, gdi::WallpaperMode mode, std::uint32_t background,
                 const std::vector<Monitor>& monitors, int width, int height, int firstRow, int rows,
                 std::uint32_t* out, std::size_t stride) {
  const Monitor root{0, 0, width, height, "", true};
  const std::vector<Monitor> areas = monitors.empty() ? std::vector<Monitor>{root} : monitors;
  // One area over the whole root is all drawn by the picture's placing, its desktop colour with it.
  const bool oneArea = areas.size() == 1 && areas[0].x == 0 && areas[0].y == 0 && areas[0].width == width &&
                       areas[0].height == height;
  // Monitors may leave parts of the root uncovered, and those would otherwise keep whatever the
  // buffer held.
  if (!picture || !oneArea)
    for (int y = 0; y < rows; ++y) std::fill_n(out + static_cast<std::size_t>(y) * stride, width, background);
  if (!picture) return;
  auto placed = [&](const Monitor& area) { return placedOn(picture, mode, area); };
  // Tiles are laid from the root's corner, not each monitor's, so the pattern runs unbroken across
  // monitors.
  if (mode == gdi::WallpaperMode::Tile) {
    drawIn(picture, placed(root), true, background, root, width, height, firstRow, rows, out, stride);
  } else if (mode == gdi::WallpaperMode::Span) {
    // One picture over all monitors; each shows its part of it.
    const gdi::PicturePlacement at = placed(boundingBox(areas));
    // The placing is the same for each monitor; only the clipping differs.
    for (const Monitor& m : areas)
      drawIn(picture, at, false, background, m, width, height, firstRow, rows, out, stride);
  } else {
    for (const Monitor& m : areas)
      drawIn(picture, placed(m), false, background, m, width, height, firstRow, rows, out, stride);
  }
}

// `own` must not be empty, since pictureFor() falls back on its first entry.
void composeRootEach(const std::vector<OwnPicture>& own, std::uint32_t background, const std::vector<Monitor>& monitors,
                     int width, int height, int firstRow, int rows, std::uint32_t* out, std::size_t stride) {
  // This colour is what remains between monitors and on a monitor whose entry has no picture,
  // which the loop skips. Where monitors overlap, the later one is drawn over the earlier.
  for (int y = 0; y < rows; ++y) std::fill_n(out + static_cast<std::size_t>(y) * stride, width, background);
  const std::vector<Monitor> areas = monitors.empty() ? std::vector<Monitor>{Monitor{0, 0, width, height, "", true}}
                                                      : monitors;
  for (const Monitor& m : areas) {
    const OwnPicture& p = pictureFor(own, m);
    if (!p.picture) continue;
    // Each its own: tiled from its own corner, spanned over its own area alone.
    drawIn(p.picture, placedOn(p.picture, p.mode, m), p.mode == gdi::WallpaperMode::Tile, background, m, width, height,
           firstRow, rows, out, stride);
  }
}

}  // namespace host_desktop

namespace host_desktop {

namespace {

// `picture` at `factor` of its size, each pixel the nearest of the original's.
gdi::PictureRows scaledRows(const gdi::PictureRows& picture, double factor) {
  // Only ever shrinks; a factor of 1 or more hands back the original rows.
  if (!picture || factor >= 1) return picture;
  const int width = std::max(1, static_cast<int>(picture.width() * factor));
  const int height = std::max(1, static_cast<int>(picture.height() * factor));
  // Holds one full-width source row, and is shared by copies of the reader, so their reads must
  // not overlap.
  auto line = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(picture.width()));
  return gdi::PictureRows(width, height, [picture, width, height, line](int y, std::uint32_t* out) {
    // Shrinking 4000 rows to 1000, row 10 reads source row 10 * 4000 / 1000 = 40. The product is
    // taken in long long because it can exceed an int, and dividing last keeps the result below
    // the source height.
    picture.readRow(static_cast<int>(static_cast<long long>(y) * picture.height() / height), line->data());
    for (int x = 0; x < width; ++x)
      out[x] = (*line)[static_cast<std::size_t>(static_cast<long long>(x) * picture.width() / width)];
  });
}

}  // namespace

// `own` must not be empty: boundingBox() reads its first monitor.
gdi::Surface composeBoundingBox(const std::vector<OwnPicture>& own, std::uint32_t background) {
  std::vector<Monitor> monitors;
  for (const OwnPicture& p : own) monitors.push_back(p.monitor);
  const Monitor box = boundingBox(monitors);
  const double area = static_cast<double>(box.width) * box.height;
  // The factor applies to both sides, hence the root: a box with four times the allowed pixels
  // gets 0.5, which leaves a quarter of them.
  const double factor = area > kMaxComposedPixels ? std::sqrt(kMaxComposedPixels / area) : 1.0;
  auto scaled = [&](int v) { return static_cast<int>(v * factor); };
  std::vector<OwnPicture> placed;
  for (const OwnPicture& p : own) {
    Monitor m = p.monitor;
    // Taking off the box's corner first makes it the new 0,0, so a monitor left of the origin is
    // not cut off. Sizes are kept to at least one pixel.
    m = Monitor{scaled(m.x - box.x),
                scaled(m.y - box.y),
                std::max(1, scaled(m.width)),
                std::max(1, scaled(m.height)),
                m.name,
                m.primary};
    // The picture shrinks along with its monitor, as a centred or tiled one is not fitted to the
    // area and would otherwise look too large.
    placed.push_back(OwnPicture{m, scaledRows(p.picture, factor), p.mode, {}});
  }
  std::vector<Monitor> areas;
  for (const OwnPicture& p : placed) areas.push_back(p.monitor);
  const int width = std::max(1, scaled(box.width)), height = std::max(1, scaled(box.height));
  gdi::Surface out(width, height);
  // The areas are the very monitors stored in `placed`, so pictureFor() can match them by name or
  // by scaled rectangle.
  composeRootEach(placed, background, areas, width, height, 0, height, out.pixels.data(),
                  static_cast<std::size_t>(width));
  return out;
}

}  // namespace host_desktop
