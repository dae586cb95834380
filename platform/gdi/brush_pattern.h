// What a brush paints at each pixel of a DC's surface.
#pragma once

#include <cstdint>

#include "platform/base/win16.h"
#include "platform/gdi/dc.h"

namespace gdi {

class BrushPaint {
 public:
  // A handle that is not a live brush paints like the null brush.
  BrushPaint(const DeviceContext& dc, HBRUSH brush);

  // The null brush paints nothing.
  bool paintsNothing() const { return kind_ == Kind::None; }
  // The brush's pixel at surface position (x, y); false where it leaves the
  // destination alone (a hatch's gaps with a transparent background).
  bool at(int x, int y, std::uint32_t& pixel) const;
  // The one pixel a solid brush paints everywhere; false for other brushes.
  bool solid(std::uint32_t& pixel) const {
    pixel = solid_;
    return kind_ == Kind::Solid;
  }

 private:
  enum class Kind { None, Solid, Pattern };
  Kind kind_ = Kind::None;
  std::uint32_t solid_ = 0;
  std::uint32_t pattern_[64] = {};
  bool opaque_[64] = {};
  int originX_ = 0;
  int originY_ = 0;
};

// The 8 x 8 mask of a hatch style: white on the lines, black between.
BrushPattern hatchPattern(int style);

}  // namespace gdi
