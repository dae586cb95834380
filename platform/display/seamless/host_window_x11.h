// What a host window needs of X11 beyond SDL: its owner (WM_TRANSIENT_FOR, which keeps it
// above the owner), and a restore from the minimised state that does not wait for the map.
#pragma once

#include <SDL.h>

namespace display {

// `owner` null: belongs to no window. False when the window is not an X11 one.
bool setTransientFor(SDL_Window* window, SDL_Window* owner);

// Asks the window manager to map the minimised window again (SDL's restore waits for the
// map however long the window manager takes). False when the window is not an X11 one.
bool restoreFromMinimised(SDL_Window* window);

}  // namespace display
