// WM_TRANSIENT_FOR on a host window: the window manager keeps it above its owner.
#pragma once

#include <SDL.h>

namespace display {

// `owner` null: belongs to no window. False when the window is not an X11 one.
bool setTransientFor(SDL_Window* window, SDL_Window* owner);

}  // namespace display
