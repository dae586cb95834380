/*
 * Goes past SDL to Xlib: each function gets the window's X11 handles through one shared check, and
 * those that send requests flush them without awaiting a reply.
 */
#include "platform/display/seamless/host_window_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace display {

namespace {

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL checks this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool setTransientFor(SDL_Window* window, SDL_Window* owner) {
  SDL_SysWMinfo info, ownerInfo;
  if (!x11Info(window, info)) return false;
  Display* d = info.info.x11.display;
  // An owner that is null or not an X11 window removes the hint, so no earlier owner stays set.
  if (owner && x11Info(owner, ownerInfo)) XSetTransientForHint(d, info.info.x11.window, ownerInfo.info.x11.window);
  else XDeleteProperty(d, info.info.x11.window, XA_WM_TRANSIENT_FOR);
  XFlush(d);
  return true;
}

Display* x11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  return x11Info(window, info) ? info.info.x11.display : nullptr;
}

bool mapWithoutWaiting(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return false;
  XMapRaised(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
  return true;
}

}  // namespace display
