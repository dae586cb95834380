// The system's mouse pointers as small pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/base/win16.h"
#include "platform/user/input/cursor.h"

namespace display {

// One character a pixel: 'X' black, '.' white, ' ' transparent.
struct PointerShape {
  std::vector<std::string> rows;
  POINT hotSpot;
  int width() const;
  int height() const { return static_cast<int>(rows.size()); }
};

const PointerShape& pointerShape(user::SystemCursor cursor);

}  // namespace display
