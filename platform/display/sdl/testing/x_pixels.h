// A pixel of a window as the X server holds it, read back apart from the
// system's headers (X's own names would clash with them).
#pragma once

#include <cstdint>

struct SDL_Window;

namespace display {

// 0x00RRGGBB; 0xFFFFFFFF when the window is no X window.
std::uint32_t serverPixel(SDL_Window* window, int x, int y);
// Paints the window's whole area on the server directly, as another client
// could, so that what the window sends afterwards shows against it.
void paintOnServer(SDL_Window* window, std::uint32_t pixel);

}  // namespace display
