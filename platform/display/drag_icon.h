// The icon that follows the mouse while a control is being dragged.
#pragma once

#include "platform/base/win16.h"

namespace display {

// `hotSpot` is the point of the icon that sits under the mouse; icon 0 shows
// an outline of the dragged control's size instead (`outline` width and height).
void setDragIcon(HICON icon, POINT hotSpot, SIZE outline = {});
void clearDragIcon();

struct DragIcon {
  bool active = false;
  HICON icon = 0;
  POINT hotSpot;
  SIZE outline;
};
const DragIcon& dragIcon();

}  // namespace display
