/*
 * Draws connected line segments with a DC's pen in two passes. The first steps along each segment
 * and stamps the pen's square into a StrokeMask; the second combines each marked pixel with the
 * surface once. With a raster operation such as XOR, writing straight from the overlapping stamps
 * would flip pixels back. Points are converted to surface coordinates before the mask or the clip
 * is used.
 */
#include "platform/gdi/pen_strokes.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/raster_op.h"
#include "platform/gdi/screen.h"

namespace gdi {

namespace {

// The order matters: StrokeMask::mark keeps the larger value, so ink wins over a gap where stamps
// overlap.
enum : std::uint8_t { Untouched = 0, Gap = 1, Ink = 2 };

// On/off lengths of the pen styles, in pixels, starting with "on".
std::vector<int> dashesOf(UINT style) {
  // Each dash list has an even length, so wrapping to index 0 returns to "on"; an empty list means
  // solid.
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Marks of the pixels a stroke covers, over the part of the surface the clip allows.
class StrokeMask {
 public:
  explicit StrokeMask(const RECT& area)
      : area_(area),
        marks_(static_cast<std::size_t>(std::max(0, area.right - area.left)) * std::max(0, area.bottom - area.top),
               Untouched) {}

  void mark(int x, int y, std::uint8_t what) {
    if (x < area_.left || y < area_.top || x >= area_.right || y >= area_.bottom) return;
    std::uint8_t& m = marks_[static_cast<std::size_t>(y - area_.top) * (area_.right - area_.left) + (x - area_.left)];
    m = std::max(m, what);
  }
  std::uint8_t at(int x, int y) const {
    // No bounds check, unlike mark: the caller must stay inside the area.
    return marks_[static_cast<std::size_t>(y - area_.top) * (area_.right - area_.left) + (x - area_.left)];
  }

 private:
  RECT area_;
  std::vector<std::uint8_t> marks_;
};

}  // namespace

void strokePolyline(DeviceContext& dc, const std::vector<POINT>& points) {
  const PenObject* pen = Objects::system().find<PenObject>(dc.state.pen);
  if (!pen || pen->log.lopnStyle == PS_NULL || points.size() < 2) return;
  const int width = std::max<int>(pen->log.lopnWidth.x, 1);
  // Styles apply to thin pens only; wide pens are solid.
  const std::vector<int> dashes = width == 1 ? dashesOf(pen->log.lopnStyle) : std::vector<int>{};

  // Width 4 gives half 1, so a stamp covers x - 1 to x + 2.
  const int half = (width - 1) / 2;
  int left = dc.toSurfaceX(points[0].x), top = dc.toSurfaceY(points[0].y), right = left, bottom = top;
  for (const POINT& p : points) {
    left = std::min(left, dc.toSurfaceX(p.x));
    right = std::max(right, dc.toSurfaceX(p.x));
    top = std::min(top, dc.toSurfaceY(p.y));
    bottom = std::max(bottom, dc.toSurfaceY(p.y));
  }
  Region clip = dc.clipOnSurface().intersect(
      Region(left - half, top - half, right - half + width, bottom - half + width));
  if (clip.empty()) return;
  const RECT area = clip.bounds();
  StrokeMask mask(area);
  std::size_t dash = 0;
  int dashLeft = dashes.empty() ? 0 : dashes[0];
  auto plot = [&](int x, int y) {
    std::uint8_t what = Ink;
    // The dash state also advances for clipped pixels and carries over from segment to segment, so
    // the pattern neither depends on the clip nor restarts at a corner.
    if (!dashes.empty()) {
      what = dash % 2 == 0 ? Ink : Gap;
      if (--dashLeft == 0) {
        dash = (dash + 1) % dashes.size();
        dashLeft = dashes[dash];
      }
    }
    for (int dy = 0; dy < width; ++dy) {
      for (int dx = 0; dx < width; ++dx) mask.mark(x - half + dx, y - half + dy, what);
    }
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    int x = dc.toSurfaceX(points[i].x), y = dc.toSurfaceY(points[i].y);
    const int x1 = dc.toSurfaceX(points[i + 1].x), y1 = dc.toSurfaceY(points[i + 1].y);
    const int ddx = std::abs(x1 - x), ddy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int err = ddx + ddy;
    // Stops before the end point, which the next segment plots as its start, so a shared corner
    // uses up one dash step, not two. The last segment leaves its end point unplotted.
    while (x != x1 || y != y1) {
      plot(x, y);
      int e2 = 2 * err;
      if (e2 >= ddy) {
        err += ddy;
        x += sx;
      }
      if (e2 <= ddx) {
        err += ddx;
        y += sy;
      }
    }
  }

  const BYTE table = rop2Table(dc.state.rop2);
  const std::uint32_t ink = dc.devicePixel(pen->log.lopnColor), gap = dc.devicePixel(dc.state.bkColor);
  const bool opaqueGaps = dc.state.bkMode == OPAQUE;
  Surface& s = dc.surface();
  for (const RECT& r : clip.rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        std::uint8_t m = mask.at(x, y);
        // In transparent mode gaps leave the surface as it is; in opaque mode they take the
        // background colour through the same raster operation as the ink.
        if (m == Untouched || (m == Gap && !opaqueGaps)) continue;
        std::uint32_t& d = s.at(x, y);
        d = applyRop3(table, m == Ink ? ink : gap, 0, d);
      }
    }
  }
  if (dc.isDisplay()) Screen::system().markDirty(area);
}

}  // namespace gdi
