// Solid-colour drawing of glyphs and fills into a 0x00RRGGBB pixel buffer,
// limited to a set of clip boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/fonts/glyph.h"

namespace gdi::fonts {

struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  PixelBox intersect(const PixelBox& o) const;
};

struct PixelTarget {
  std::uint32_t* pixels = nullptr;  // row-major, top-down, width pixels a row
  int width = 0;
  int height = 0;
};

class TextPainter {
 public:
  // Boxes are in target pixels; they may overlap, as every write is opaque.
  TextPainter(PixelTarget target, const std::vector<PixelBox>& clip);

  // Narrows the clip to `box`.
  void clipTo(const PixelBox& box);

  void fill(const PixelBox& box, std::uint32_t pixel);
  void glyph(const Glyph& g, int penX, int baselineY, std::uint32_t pixel);

  // The bounds of every pixel that may have been written so far.
  const PixelBox& touched() const { return touched_; }

 private:
  void touch(const PixelBox& area);
  // Calls write(row pixels, y, from x, to x) for each row of `box` inside each clip box.
  template <class WriteRow>
  void eachClippedRow(const PixelBox& box, WriteRow&& write);

  PixelTarget target_;
  std::vector<PixelBox> clip_;
  PixelBox touched_;
};

}  // namespace gdi::fonts
