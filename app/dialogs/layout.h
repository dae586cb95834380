// Placing the controls of the dialogs as designed, in twips.
#pragma once

#include "forms/control.h"

namespace app {

inline void place(forms::Control& control, int left, int top, int width, int height) {
  control.Move(left, top, width, height);
}

}  // namespace app
