/*
 * Resolves a brush once against a DC's colours, so that drawing can then ask for its pixel at each
 * surface position. The BrushPaint constructor reduces the brush to one colour or to 64 device
 * pixels with a paint flag each, and at() only looks these up. Later changes to the DC's colours,
 * background mode or brush origin therefore do not reach an existing BrushPaint.
 */
#include "platform/gdi/brush_pattern.h"

namespace gdi {

BrushPattern hatchPattern(int style) {
  BrushPattern p;
  p.monochrome = true;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool line = false;
      switch (style) {
        case HS_HORIZONTAL: line = y == 7; break;
        case HS_VERTICAL: line = x == 7; break;
        case HS_FDIAGONAL: line = x == y; break;
        case HS_BDIAGONAL: line = x + y == 7; break;
        case HS_CROSS: line = x == 7 || y == 7; break;
        // Any style not named above gets both diagonals.
        default: line = x == y || x + y == 7; break;
      }
      p.pixels[y * 8 + x] = line ? kWhitePixel : kBlackPixel;
    }
  }
  return p;
}

BrushPaint::BrushPaint(const DeviceContext& dc, HBRUSH brush) {
  const BrushObject* b = Objects::system().find<BrushObject>(brush);
  if (!b) return;
  originX_ = dc.state.brushOrg.x;
  originY_ = dc.state.brushOrg.y;
  switch (b->log.lbStyle) {
    case BS_SOLID:
      kind_ = Kind::Solid;
      solid_ = dc.devicePixel(b->log.lbColor);
      break;
    case BS_HATCHED: {
      kind_ = Kind::Pattern;
      std::uint32_t line = dc.devicePixel(b->log.lbColor), gap = dc.devicePixel(dc.state.bkColor);
      for (int i = 0; i < 64; ++i) {
        bool onLine = b->pattern.pixels[i] == kWhitePixel;
        pattern_[i] = onLine ? line : gap;
        // With a transparent background the gaps keep a colour here, but at() returns false for
        // them.
        opaque_[i] = onLine || dc.state.bkMode == OPAQUE;
      }
      break;
    }
    case BS_PATTERN: {
      kind_ = Kind::Pattern;
      std::uint32_t fore = dc.devicePixel(dc.state.textColor), back = dc.devicePixel(dc.state.bkColor);
      for (int i = 0; i < 64; ++i) {
        std::uint32_t p = b->pattern.pixels[i];
        // White bits take the background colour and black bits the text colour, unlike a hatch,
        // where white marks the line.
        if (b->pattern.monochrome) p = p == kWhitePixel ? back : fore;
        pattern_[i] = dc.monochrome() ? toMonochrome(p) : p;
        opaque_[i] = true;
      }
      break;
    }
    default: break;
  }
}

bool BrushPaint::at(int x, int y, std::uint32_t& pixel) const {
  switch (kind_) {
    case Kind::None: return false;
    case Kind::Solid: pixel = solid_; return true;
    case Kind::Pattern: break;
  }
  // The & 7 also wraps positions left of or above the origin: x = -1 with origin 0 gives column 7,
  // so the tiling has no seam.
  int i = ((y - originY_) & 7) * 8 + ((x - originX_) & 7);
  pixel = pattern_[i];
  return opaque_[i];
}

}  // namespace gdi
