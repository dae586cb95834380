// What a host window needs of X11 beyond SDL: its owner (WM_TRANSIENT_FOR, which keeps it
// above the owner), and a map that does not wait for the window manager.
#pragma once

#include <SDL.h>

#include "platform/display/x11/x_deadline.h"

namespace display {

// `owner` null: belongs to no window. False when the window is not an X11 one.
bool setTransientFor(SDL_Window* window, SDL_Window* owner);

// Asks for the window to be mapped (shown, or restored from the minimised state) and
// returns at once; the window manager shows it when it gets to it, and SDL learns of it
// from the map event (SDL_ShowWindow and SDL_RestoreWindow would wait for that event
// without limit). False when the window is not an X11 one.
bool mapWithoutWaiting(SDL_Window* window);

// The X connection SDL shows the window through; null when it is not an X11 one.
Display* x11DisplayOf(SDL_Window* window);

}  // namespace display
