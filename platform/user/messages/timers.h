// Timers as the message queue sees them. Internal.
#pragma once

#include <optional>

#include "platform/user/user_state.h"

namespace user {

// The WM_TIMER of the earliest due timer of `hwnd` (0 = any); with `remove` it is
// rescheduled one interval from now.
std::optional<MSG> takeDueTimer(HWND hwnd, bool remove);
void killTimersOf(HWND hwnd);

}  // namespace user
