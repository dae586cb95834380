/*
 * Lays the mouse pointer over a copy of the screen's pixels. composeArea clips the wanted
 * rectangle, copies it row by row, then draws the pointer shifted by the rectangle's corner,
 * either from a text picture or from an icon object. pointerArea gives the rectangle that picture
 * covers, and currentOverlay a snapshot to compare between frames. Each reads the cursor's shape
 * and position afresh, so their answers match only while the cursor stays unchanged between calls.
 */
#include "platform/display/frame.h"

#include <algorithm>

#include "platform/display/pointer_shapes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"

namespace display {

namespace {

// `target` holds the screen from `origin` on; x and y are screen coordinates.
void drawShape(gdi::Surface& target, POINT origin, const PointerShape& shape, int x, int y) {
  for (int row = 0; row < shape.height(); ++row) {
    const std::string& line = shape.rows[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      int px = x + col - origin.x, py = y + row - origin.y;
      // Rows may be shorter than the shape's width; what is missing at their end is transparent.
      // Pixels off the target are skipped, so a pointer may hang over any edge.
      if (line[col] == ' ' || !target.inside(px, py)) continue;
      target.at(px, py) = line[col] == 'X' ? gdi::kBlackPixel : gdi::kWhitePixel;
    }
  }
}

// An icon as DrawIcon puts it: (destination AND mask) XOR colour.
void drawIconOn(gdi::Surface& target, POINT origin, const gdi::IconObject& ico, int x, int y) {
  for (int row = 0; row < ico.color.height; ++row)
    for (int col = 0; col < ico.color.width; ++col) {
      int px = x + col - origin.x, py = y + row - origin.y;
      if (!target.inside(px, py)) continue;
      // Where the mask is smaller than the colour picture it counts as black, so the colour
      // replaces the destination there.
      std::uint32_t mask = ico.mask.inside(col, row) ? ico.mask.at(col, row) : gdi::kBlackPixel;
      // A white mask keeps the destination for the XOR: black colour leaves it as it is, white
      // inverts it, 0x123456 becoming 0xEDCBA9. The last AND drops the top byte.
      target.at(px, py) = ((target.at(px, py) & mask) ^ ico.color.at(col, row)) & 0xFFFFFF;
    }
}

// Where the pointer's picture lies on the screen and how large it is; empty when nothing shows.
RECT pointerPlace() {
  user::CursorShape cursor = user::currentCursor();
  if (!cursor.visible) return RECT{};
  POINT at = user::input::cursorPos();
  if (cursor.isSystem) {
    const PointerShape& shape = pointerShape(cursor.system);
    int left = at.x - shape.hotSpot.x, top = at.y - shape.hotSpot.y;
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(left + shape.width()), static_cast<std::int16_t>(top + shape.height())};
  }
  // An icon handle that no longer finds an object gives an empty place, just as composeArea then
  // draws no pointer.
  auto* ico = gdi::Objects::system().find<gdi::IconObject>(cursor.icon);
  if (!ico) return RECT{};
  int left = at.x - cursor.hotSpot.x, top = at.y - cursor.hotSpot.y;
  return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
              static_cast<std::int16_t>(left + ico->color.width), static_cast<std::int16_t>(top + ico->color.height)};
}

RECT clipped(const RECT& r, const gdi::Surface& screen) {
  RECT c{std::max<std::int16_t>(r.left, 0), std::max<std::int16_t>(r.top, 0),
         std::min<std::int16_t>(r.right, static_cast<std::int16_t>(screen.width)),
         std::min<std::int16_t>(r.bottom, static_cast<std::int16_t>(screen.height))};
  // A rectangle wholly off the screen comes out reversed: 650 to 662 on a 640 wide screen becomes
  // 650 to 640. It is turned into the zero rectangle so that widths are never negative.
  if (c.left >= c.right || c.top >= c.bottom) return RECT{};
  return c;
}

}  // namespace

Overlay currentOverlay() {
  Overlay o;
  o.cursorPos = user::input::cursorPos();
  user::CursorShape c = user::currentCursor();
  o.pointerVisible = c.visible;
  o.pointerIsSystem = c.isSystem;
  o.systemPointer = static_cast<int>(c.system);
  // Zero for a system pointer, so the icon handle cannot make two otherwise equal overlays differ.
  o.pointerIcon = c.isSystem ? 0 : c.icon;
  return o;
}

RECT pointerArea(const gdi::Surface& screen) { return clipped(pointerPlace(), screen); }

void composeArea(const gdi::Surface& screen, const RECT& area, gdi::Surface& out) {
  RECT a = clipped(area, screen);
  const int width = a.right - a.left, height = a.bottom - a.top;
  // A surface of the right size is reused; the copy below overwrites all of its pixels, so it
  // needs no clearing.
  if (out.width != width || out.height != height) out.resize(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* src = &screen.pixels[static_cast<std::size_t>(a.top + y) * screen.width + a.left];
    std::copy(src, src + width, &out.pixels[static_cast<std::size_t>(y) * width]);
  }
  user::CursorShape cursor = user::currentCursor();
  if (!cursor.visible || width == 0) return;
  // The corner after clipping, not the one asked for: with an area starting at -5, column 0 of
  // `out` is screen column 0.
  const POINT origin{a.left, a.top};
  POINT at = user::input::cursorPos();
  if (cursor.isSystem) {
    const PointerShape& shape = pointerShape(cursor.system);
    drawShape(out, origin, shape, at.x - shape.hotSpot.x, at.y - shape.hotSpot.y);
  } else if (auto* ico = gdi::Objects::system().find<gdi::IconObject>(cursor.icon)) {
    drawIconOn(out, origin, *ico, at.x - cursor.hotSpot.x, at.y - cursor.hotSpot.y);
  }
}

void composeFrame(const gdi::Surface& screen, gdi::Surface& out) { composeArea(screen, screen.bounds(), out); }

}  // namespace display
