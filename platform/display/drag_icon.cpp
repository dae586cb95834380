/*
 * Holds one process-wide drag state, replaced as a whole; dragIcon() returns a reference, so later
 * changes show through it.
 */
#include "platform/display/drag_icon.h"

namespace display {

namespace {
DragIcon current;
}

void setDragIcon(HICON icon, POINT hotSpot, SIZE outline) { current = DragIcon{true, icon, hotSpot, outline}; }

void clearDragIcon() { current = DragIcon{}; }

const DragIcon& dragIcon() { return current; }

}  // namespace display
