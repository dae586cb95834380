// The standard system menu of a window and the states of its items.
#pragma once

#include "platform/base/win16.h"

namespace user {

// Greys the standard items that do not apply to the window's styles and state
// (Restore when normal, Maximize without a maximise box, ...), as before the menu opens.
void updateSystemMenuStates(HWND hwnd, HMENU systemMenu);

}  // namespace user
