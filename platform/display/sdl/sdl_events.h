// The event loop's pieces both window backends share: the wait, bounded by
// the sound's next service, and the mouse buttons the system knows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/user/input/input.h"

namespace display {

class SdlAudio;

// Waits at most `ms` (for ever when negative), and no longer than the sound's
// next service asks, for an event; false when none came.
bool waitForSdlEvent(std::int32_t ms, const SdlAudio& audio, SDL_Event& first);
// `first`, then every event already queued, to `handle`.
void handleQueuedEvents(const SDL_Event& first, const std::function<void(const SDL_Event&)>& handle);
// The system's button of a button event; none for a middle or extra button.
std::optional<user::input::Button> systemButton(const SDL_MouseButtonEvent& e);

}  // namespace display
