/*
 * Reads and paints a window's pixels through Xlib, on the same server connection SDL holds, so
 * that a test can tell what the server shows from what was meant to be sent.
 */
#include "platform/display/sdl/testing/x_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace display {

namespace {

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL_GetWindowWMInfo reads the version the caller was built with from `info`, so it has to be
  // filled in first.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

std::uint32_t serverPixel(SDL_Window* window, int x, int y) {
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return 0xFFFFFFFF;
  XSync(info.info.x11.display, False);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  // Only the low 24 bits are kept, so a pixel read never equals the 0xFFFFFFFF that reports
  // failure.
  std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

void paintOnServer(SDL_Window* window, std::uint32_t pixel) {
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return;
  Display* display = info.info.x11.display;
  GC gc = XCreateGC(display, info.info.x11.window, 0, nullptr);
  XSetForeground(display, gc, pixel);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  XFillRectangle(display, info.info.x11.window, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFreeGC(display, gc);
  XSync(display, False);
}

}  // namespace display
