/*
 * Does set arithmetic on pixel regions stored as sorted bands of rectangles. Each set operation
 * runs through one sweep that cuts the plane at every top and bottom edge of both operands,
 * combines the horizontal spans inside each band, and merges bands that turn out alike. The sweep
 * relies on its inputs being in canonical form and produces that form again. Rectangles are
 * half-open, so right and bottom edges lie outside.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <climits>

namespace gdi {

namespace {

struct Span {
  int left;
  int right;
  friend bool operator==(const Span&, const Span&) = default;
};

std::int16_t clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

// The spans of a canonical region within the band [top, bottom), which lies
// inside one of its bands or outside it.
std::vector<Span> spansIn(const std::vector<RECT>& rects, int top, int bottom) {
  std::vector<Span> spans;
  for (const RECT& r : rects) {
    // Rectangles are sorted by top, so no later one can reach this band.
    if (r.top >= bottom) break;
    if (r.top <= top && r.bottom >= bottom) spans.push_back({r.left, r.right});
  }
  return spans;
}

// Cuts the line at every span edge and asks `op` about each piece, testing only its left end
// because coverage cannot change inside it. For {0,10} and {5,15} the pieces start at 0, 5 and 10:
// a union joins them into {0,15}, exclusive or keeps {0,5} and {10,15}. `op` must be false when
// neither side covers, or gaps between spans would be filled.
template <class Op>
std::vector<Span> combineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Op op) {
  std::vector<int> xs;
  for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
  for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  auto covers = [](const std::vector<Span>& spans, int x) {
    return std::any_of(spans.begin(), spans.end(), [x](const Span& s) { return s.left <= x && x < s.right; });
  };
  std::vector<Span> out;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    if (!op(covers(a, xs[i]), covers(b, xs[i]))) continue;
    if (!out.empty() && out.back().right == xs[i]) {
      out.back().right = xs[i + 1];
    } else {
      out.push_back({xs[i], xs[i + 1]});
    }
  }
  return out;
}

template <class Op>
std::vector<RECT> combine(const std::vector<RECT>& a, const std::vector<RECT>& b, Op op) {
  std::vector<int> ys;
  for (const RECT& r : a) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : b) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<RECT> out;
  std::vector<Span> previous;
  std::size_t previousStart = 0;
  // Lies below any 16-bit top, so the first band never counts as touching an earlier one.
  int previousBottom = INT_MIN;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    int top = ys[i], bottom = ys[i + 1];
    std::vector<Span> spans = combineSpans(spansIn(a, top, bottom), spansIn(b, top, bottom), op);
    if (spans.empty()) {
      previous.clear();
      continue;
    }
    // Only touching bands with equal spans merge: uniting rows 0 to 10 and 10 to 20 of the same
    // width stretches the first rectangles to 20. `previousStart` marks where the last band's
    // rectangles begin in `out`.
    if (previousBottom == top && spans == previous) {
      for (std::size_t k = previousStart; k < out.size(); ++k) out[k].bottom = static_cast<std::int16_t>(bottom);
    } else {
      previousStart = out.size();
      for (const Span& s : spans) {
        out.push_back(RECT{static_cast<std::int16_t>(s.left), static_cast<std::int16_t>(top),
                           static_cast<std::int16_t>(s.right), static_cast<std::int16_t>(bottom)});
      }
      previous = std::move(spans);
    }
    previousBottom = bottom;
  }
  return out;
}

}  // namespace

RECT clampedRect(int left, int top, int right, int bottom) {
  return RECT{clamp16(left), clamp16(top), clamp16(right), clamp16(bottom)};
}

Region::Region(const RECT& r) {
  // An empty or inverted rectangle adds nothing, since a stored one would break the canonical
  // form.
  if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

Region::Region(int left, int top, int right, int bottom) : Region(clampedRect(left, top, right, bottom)) {}

RECT Region::bounds() const {
  if (rects_.empty()) return RECT{};
  // The band order already puts the topmost edge in the first rectangle and the lowest in the
  // last, so only left and right need the scan.
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  b.bottom = rects_.back().bottom;
  return b;
}

bool Region::contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

bool Region::overlaps(const RECT& q) const {
  return std::any_of(rects_.begin(), rects_.end(), [&q](const RECT& r) {
    // Strict comparison means rectangles that merely share an edge do not overlap, and an empty
    // `q` overlaps nothing.
    return std::max(r.left, q.left) < std::min(r.right, q.right) &&
           std::max(r.top, q.top) < std::min(r.bottom, q.bottom);
  });
}

Region& Region::unite(const Region& other) {
  // The result is built in a new vector before it is assigned, so a region may be combined with
  // itself.
  rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a || b; });
  return *this;
}

Region& Region::intersect(const Region& other) {
  rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a && b; });
  return *this;
}

Region& Region::subtract(const Region& other) {
  rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a && !b; });
  return *this;
}

Region& Region::exclusiveOr(const Region& other) {
  rects_ = combine(rects_, other.rects_, [](bool a, bool b) { return a != b; });
  return *this;
}

Region& Region::offset(int dx, int dy) {
  RECT b = bounds();
  // When the bounds stay in range, no rectangle is clamped, and a plain shift keeps order and
  // bands intact.
  bool fits = b.left + dx >= -32768 && b.top + dy >= -32768 && b.right + dx <= 32767 && b.bottom + dy <= 32767;
  std::vector<RECT> moved;
  for (const RECT& r : rects_) {
    moved.push_back(RECT{clamp16(r.left + dx), clamp16(r.top + dy), clamp16(r.right + dx), clamp16(r.bottom + dy)});
  }
  // Must be emptied first, because the rebuild below accumulates into it. A rectangle from 32760
  // to 32767 moved right by 10 clamps to zero width and drops out there.
  rects_.clear();
  if (fits) {
    rects_ = std::move(moved);
  } else {
    // Clamping can squash or merge rectangles; rebuild the canonical form.
    for (const RECT& r : moved) unite(r);
  }
  return *this;
}

}  // namespace gdi
