// Turning the person's actions into messages. Internal.
#pragma once

#include "platform/user/user_state.h"

namespace user {

// Converts the oldest raw input event into messages on the input queue (sending
// WM_SETCURSOR, WM_MOUSEACTIVATE and the hit test on the way). False when none is left.
bool convertRawInput();
// The messages of the input queue as they are taken update the key state GetKeyState reads.
void noteInputTaken(const MSG& m);

}  // namespace user
