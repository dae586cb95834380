/*
 * Waits for an event no longer than a looping sound can go unattended, then passes it and those
 * queued behind it to one handler.
 */
#include "platform/display/sdl/sdl_events.h"

#include "platform/display/sdl/sdl_audio.h"

namespace display {

bool waitForSdlEvent(std::int32_t ms, const SdlAudio& audio, SDL_Event& first) {
  std::int32_t audioMs = audio.serviceInterval();
  // An endless wait with audio asking for 500 becomes 500; -1 from the audio changes nothing.
  if (audioMs >= 0 && (ms < 0 || audioMs < ms)) ms = audioMs;
  return ms < 0 ? SDL_WaitEvent(&first) != 0 : SDL_WaitEventTimeout(&first, ms) != 0;
}

void handleQueuedEvents(const SDL_Event& first, const std::function<void(const SDL_Event&)>& handle) {
  handle(first);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

std::optional<user::input::Button> systemButton(const SDL_MouseButtonEvent& e) {
  if (e.button == SDL_BUTTON_LEFT) return user::input::Button::Left;
  if (e.button == SDL_BUTTON_RIGHT) return user::input::Button::Right;
  return std::nullopt;
}

}  // namespace display
