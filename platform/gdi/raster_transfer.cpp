/*
 * Draws a rectangle by combining brush, source and destination pixels through a raster operation's
 * truth table. Extents are first made positive, with their signs kept as mirroring, and each axis
 * gets a mapping from destination offset to source pixel. The destination's paint call then hands
 * back pieces in surface coordinates, which one of three loops fills: a solid fill, a row copy at
 * equal size, or a general loop for the rest. The two quick loops must give the same pixels as the
 * general one.
 */
#include "platform/gdi/raster_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/gdi/brush_pattern.h"
#include "platform/gdi/pixel_grid.h"
#include "platform/gdi/raster_op.h"

namespace gdi {

namespace {

// Maps destination offsets 0..destLength-1 onto source offsets.
struct Axis {
  int sourceStart = 0;  // first source pixel (surface coordinates)
  int sourceLength = 1;
  int destLength = 1;
  bool mirrored = false;

  // Scaling is worked out unmirrored and then reflected within the source: with sourceStart 10 and
  // sourceLength 4, a nearest offset of 0 gives pixel 10, or 13 when mirrored.
  int sourceAt(int i) const {
    int j = nearestSource(i, sourceLength, destLength);
    return sourceStart + (mirrored ? sourceLength - 1 - j : j);
  }
};

// Normalises a start and a signed extent to start and length; true if it was negative.
bool normalise(int& start, int& length) {
  // A start of 10 with length -4 becomes start 6 with length 4, covering 6 to 9.
  if (length >= 0) return false;
  start += length;
  length = -length;
  return true;
}

}  // namespace

bool rasterTransfer(DeviceContext& dest, int x, int y, int width, int height, const SourceArea* source, DWORD rop,
                    HBRUSH brush) {
  const BYTE table = ropTable(rop);
  const bool useSource = ropUsesSource(table);
  const bool usePattern = ropUsesPattern(table);
  // Tested before the empty-size return, so a missing source fails even for an empty rectangle.
  if (useSource && (!source || !source->dc)) return false;
  if (width == 0 || height == 0) return true;

  bool destFlipX = normalise(x, width);
  bool destFlipY = normalise(y, height);
  Axis ax{0, 1, width, false}, ay{0, 1, height, false};
  const Surface* sourcePixels = nullptr;
  std::optional<Surface> snapshot;
  std::uint32_t monoToBlack = 0, monoToWhite = 0, sourceBackground = 0;
  bool monoToColour = false, colourToMono = false;
  if (useSource) {
    int sx = source->x, sy = source->y, sw = source->width, sh = source->height;
    if (sw == 0 || sh == 0) return true;
    bool sourceFlipX = normalise(sx, sw);
    bool sourceFlipY = normalise(sy, sh);
    // Flips on both sides cancel out, so an axis is mirrored only when exactly one extent was
    // negative.
    ax = Axis{source->dc->toSurfaceX(sx), sw, width, sourceFlipX != destFlipX};
    ay = Axis{source->dc->toSurfaceY(sy), sh, height, sourceFlipY != destFlipY};
    sourcePixels = &source->dc->surface();
    // Overlapping copies within one surface read the pixels as they were.
    if (sourcePixels == &dest.surface()) sourcePixels = &snapshot.emplace(*sourcePixels);
    monoToColour = source->dc->monochrome() && !dest.monochrome();
    colourToMono = !source->dc->monochrome() && dest.monochrome();
    monoToBlack = dest.devicePixel(dest.state.textColor);
    monoToWhite = dest.devicePixel(dest.state.bkColor);
    // Compared with raw source pixels later, so this colour is converted by the source DC, while
    // the two above are converted by the destination.
    sourceBackground = source->dc->devicePixel(source->dc->state.bkColor);
  }
  const BrushPaint pattern(dest, brush);
  // Taken from the unclamped corner, so the source mapping stays aligned even when `logical` is
  // cut to the 16-bit range.
  const int surfaceX = dest.toSurfaceX(x), surfaceY = dest.toSurfaceY(y);
  const RECT logical = clampedRect(x, y, x + width, y + height);

  // The two transfers nearly every paint makes, a rectangle filled with one
  // colour and pixels copied at their size, a row at a time.
  std::uint32_t fill = 0;
  if (table == kPatCopyTable && pattern.solid(fill)) {
    dest.paint(logical, [&](Surface& s, const RECT& piece) {
      for (int py = piece.top; py < piece.bottom; ++py)
        std::fill_n(&s.at(piece.left, py), piece.right - piece.left, fill);
    });
    return true;
  }
  // Any colour conversion, mirroring or scaling changes pixels on the way and needs the general
  // loop.
  if (table == kSrcCopyTable && !monoToColour && !colourToMono && !ax.mirrored && !ay.mirrored &&
      ax.sourceLength == ax.destLength && ay.sourceLength == ay.destLength) {
    dest.paint(logical, [&](Surface& s, const RECT& piece) {
      for (int py = piece.top; py < piece.bottom; ++py) {
        int sy = ay.sourceStart + (py - surfaceY);
        if (sy < 0 || sy >= sourcePixels->height) continue;
        // Adding `offset` to a surface column gives its source column. With sourceStart 5 and
        // surfaceX 20 it is -15, so columns below 15 have no source pixel and are left untouched,
        // as are those past the source's right edge.
        int offset = ax.sourceStart - surfaceX;
        int left = std::max<int>(piece.left, -offset), right = std::min<int>(piece.right, sourcePixels->width - offset);
        if (left >= right) continue;
        const std::uint32_t* from =
            &sourcePixels->pixels[static_cast<std::size_t>(sy) * sourcePixels->width + (left + offset)];
        std::copy(from, from + (right - left), &s.at(left, py));
      }
    });
    return true;
  }

  dest.paint(logical, [&](Surface& s, const RECT& piece) {
    for (int py = piece.top; py < piece.bottom; ++py) {
      int sy = useSource ? ay.sourceAt(py - surfaceY) : 0;
      for (int px = piece.left; px < piece.right; ++px) {
        std::uint32_t src = 0, pat = 0;
        if (useSource) {
          int sx = ax.sourceAt(px - surfaceX);
          // Destination pixels that map outside the source keep their value, even if the operation
          // would ignore the source there.
          if (!sourcePixels->inside(sx, sy)) continue;
          src = sourcePixels->at(sx, sy);
          if (monoToColour) src = src == kWhitePixel ? monoToWhite : monoToBlack;
          if (colourToMono) src = src == sourceBackground ? kWhitePixel : kBlackPixel;
        }
        // Where the brush yields no pixel, the destination stays as it is.
        if (usePattern && !pattern.at(px, py, pat)) continue;
        std::uint32_t& d = s.at(px, py);
        d = applyRop3(table, pat, src, d);
      }
    }
  });
  return true;
}

}  // namespace gdi
