/*
 * Writes solid pixels into a caller's buffer, limited to a list of clip boxes. The constructor
 * cuts the boxes to the target and clipTo can only shrink them, which lets fill and glyph write
 * rows without bounds checks of their own. Both go through eachClippedRow, which also grows the
 * touched bounds.
 */
#include "platform/gdi/fonts/text_painter.h"

#include <algorithm>

namespace gdi::fonts {

PixelBox PixelBox::intersect(const PixelBox& o) const {
  return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

TextPainter::TextPainter(PixelTarget target, const std::vector<PixelBox>& clip) : target_(target) {
  const PixelBox bounds{0, 0, target.width, target.height};
  for (const PixelBox& box : clip) {
    PixelBox inside = box.intersect(bounds);
    if (!inside.empty()) clip_.push_back(inside);
  }
}

void TextPainter::clipTo(const PixelBox& box) {
  std::vector<PixelBox> narrowed;
  for (const PixelBox& c : clip_) {
    PixelBox inside = c.intersect(box);
    if (!inside.empty()) narrowed.push_back(inside);
  }
  clip_ = std::move(narrowed);
}

void TextPainter::touch(const PixelBox& area) {
  // An empty box means nothing has been drawn yet; merging it would pull the bounds to (0, 0).
  if (touched_.empty()) {
    touched_ = area;
    return;
  }
  touched_ = {std::min(touched_.left, area.left), std::min(touched_.top, area.top),
              std::max(touched_.right, area.right), std::max(touched_.bottom, area.bottom)};
}

// Where clip boxes overlap, the same pixels reach write more than once, so write must give the
// same result when repeated.
template <class WriteRow>
void TextPainter::eachClippedRow(const PixelBox& box, WriteRow&& write) {
  for (const PixelBox& c : clip_) {
    const PixelBox area = box.intersect(c);
    if (area.empty()) continue;
    touch(area);
    for (int y = area.top; y < area.bottom; ++y) {
      write(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.width, y, area.left, area.right);
    }
  }
}

void TextPainter::fill(const PixelBox& box, std::uint32_t pixel) {
  eachClippedRow(box, [&](std::uint32_t* row, int, int from, int to) { std::fill(row + from, row + to, pixel); });
}

void TextPainter::glyph(const Glyph& g, int penX, int baselineY, std::uint32_t pixel) {
  const int x0 = penX + g.left;
  // g.top counts rows up from the baseline: baselineY 20 and g.top 12 start the glyph at row 8.
  const int y0 = baselineY - g.top;
  eachClippedRow({x0, y0, x0 + g.width, y0 + g.height}, [&](std::uint32_t* row, int y, int from, int to) {
    for (int x = from; x < to; ++x) {
      if (g.inked(x - x0, y - y0)) row[x] = pixel;
    }
  });
}

}  // namespace gdi::fonts
