#include "platform/display/frame.h"

#include "platform/display/pointer_shapes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"

namespace display {

namespace {

void drawShape(gdi::Surface& target, const PointerShape& shape, int x, int y) {
  for (int row = 0; row < shape.height(); ++row) {
    const std::string& line = shape.rows[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      int px = x + col, py = y + row;
      if (line[col] == ' ' || !target.inside(px, py)) continue;
      target.at(px, py) = line[col] == 'X' ? gdi::kBlackPixel : gdi::kWhitePixel;
    }
  }
}

// An icon as DrawIcon puts it: (destination AND mask) XOR colour.
void drawIconOn(gdi::Surface& target, HICON icon, int x, int y) {
  auto* ico = gdi::Objects::system().find<gdi::IconObject>(icon);
  if (!ico) return;
  for (int row = 0; row < ico->color.height; ++row)
    for (int col = 0; col < ico->color.width; ++col) {
      int px = x + col, py = y + row;
      if (!target.inside(px, py)) continue;
      std::uint32_t mask = ico->mask.inside(col, row) ? ico->mask.at(col, row) : gdi::kBlackPixel;
      target.at(px, py) = ((target.at(px, py) & mask) ^ ico->color.at(col, row)) & 0xFFFFFF;
    }
}

}  // namespace

Overlay currentOverlay() {
  Overlay o;
  o.cursorPos = user::input::cursorPos();
  user::CursorShape c = user::currentCursor();
  o.pointerVisible = c.visible;
  o.pointerIsSystem = c.isSystem;
  o.systemPointer = static_cast<int>(c.system);
  o.pointerIcon = c.isSystem ? 0 : c.icon;
  return o;
}

void composeFrame(const gdi::Surface& screen, gdi::Surface& out) {
  out = screen;
  POINT at = user::input::cursorPos();
  user::CursorShape cursor = user::currentCursor();
  if (!cursor.visible) return;
  if (cursor.isSystem) {
    const PointerShape& shape = pointerShape(cursor.system);
    drawShape(out, shape, at.x - shape.hotSpot.x, at.y - shape.hotSpot.y);
  } else {
    drawIconOn(out, cursor.icon, at.x - cursor.hotSpot.x, at.y - cursor.hotSpot.y);
  }
}

}  // namespace display
