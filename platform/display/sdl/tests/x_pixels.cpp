/*
 * Reads one pixel of a window back from the X server over SDL's own X connection, so a test sees
 * what the server holds, not what was drawn.
 */
#include "platform/display/sdl/tests/x_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace display {

std::uint32_t serverPixel(SDL_Window* window, int x, int y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0xFFFFFFFF;
  // Drawing requests still queued are carried out first; otherwise the image could predate them.
  XSync(info.info.x11.display, False);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  // Cut to 24 bits, a white pixel is 0x00FFFFFF and can't be taken for the failure value.
  std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

}  // namespace display
