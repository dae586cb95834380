// Every window of these tests is drawn by SDL's software renderer into a
// window surface of its own, so no GL driver is loaded: its leaks, in a
// library unloaded before the leak check, could be named by no suppression,
// and the sanitized build would report them. Set before any test starts SDL.
#include <stdlib.h>

namespace {

const bool softwareRendering = [] {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  return true;
}();

}  // namespace
