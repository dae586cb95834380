// Hooks of the message loop for the launcher, the backends and tests.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/user/messages/messages.h"

namespace user {

// GetMessage and WaitMessage call the handler when nothing is queued and no timer is due,
// with the milliseconds until the next timer (-1 when none is pending). It may inject input,
// advance the virtual clock, present the screen, or block on host events for at most that long;
// then the loop looks again. A handler that blocks writes the held files
// (kernel::flushHeldWrites) first; without a handler the loop does. An empty
// function removes the handler.
using IdleHandler = std::function<void(std::int32_t msUntilNextTimer)>;
void setIdleHandler(IdleHandler handler);

// Milliseconds until the earliest timer is due (0 when one is due now), -1 when none is set.
std::int32_t msUntilNextTimer();

// Dispatches everything queued, due timers and paints included, until nothing is left;
// then returns. WM_QUIT stays queued for the program's own loop.
void runUntilIdle();

// Advances the virtual clock by `ms`, stopping at each due timer in order of due time and
// dispatching it (and whatever it queued), then runs until idle.
void advanceVirtualTime(std::uint32_t ms);

// Modal loops of the window system (dragging a caption, menus) run through here so the
// robot and the backends see them like the program's own: takes messages until `done`
// returns true, offering each to `intercept` first (true = consumed, not dispatched);
// `done` is also asked after each wait of an empty queue.
// Returns false when WM_QUIT arrives (it is put back) or when nothing more can arrive
// (no idle handler, nothing queued, no timer running on a real clock).
bool pumpUntil(const std::function<bool()>& done, const std::function<bool(const MSG&)>& intercept = {});

}  // namespace user
