// Sets of pixels made of rectangles: clip and visible regions, the GDI region object.
#pragma once

#include <vector>

#include "platform/base/win16.h"

namespace gdi {

// A rectangle from int coordinates, clamped to the 16-bit range.
RECT clampedRect(int left, int top, int right, int bottom);

// Kept in a canonical form: disjoint rectangles in horizontal bands sorted
// top to bottom and left to right, adjacent bands with the same spans merged.
// Two regions with the same pixels therefore have the same rectangles.
class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);
  Region(int left, int top, int right, int bottom);

  bool empty() const { return rects_.empty(); }
  // The smallest rectangle holding every pixel; all zero when empty.
  RECT bounds() const;
  bool contains(int x, int y) const;
  // True if some pixel of `r` is in the region.
  bool overlaps(const RECT& r) const;
  const std::vector<RECT>& rects() const { return rects_; }

  Region& unite(const Region& other);
  Region& intersect(const Region& other);
  Region& subtract(const Region& other);
  Region& exclusiveOr(const Region& other);
  Region& unite(const RECT& r) { return unite(Region(r)); }
  Region& intersect(const RECT& r) { return intersect(Region(r)); }
  Region& subtract(const RECT& r) { return subtract(Region(r)); }
  // Coordinates that leave the 16-bit range are clamped.
  Region& offset(int dx, int dy);

  friend bool operator==(const Region&, const Region&) = default;

 private:
  std::vector<RECT> rects_;
};

}  // namespace gdi
