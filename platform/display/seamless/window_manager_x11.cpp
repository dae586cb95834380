#include "platform/display/seamless/window_manager_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>

namespace display {

namespace {

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// The window a _NET_SUPPORTING_WM_CHECK property of `w` names.
std::optional<Window> checkWindowOf(Display* d, Window w, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<Window> named;
  if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return named;
}

}  // namespace

bool windowManagerAnnounced() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* d = XOpenDisplay(name);
  if (!d) return false;
  // A check window left behind by a window manager that died is gone: reading it fails quietly.
  auto previous = XSetErrorHandler(ignoreErrors);
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  std::optional<Window> child = checkWindowOf(d, DefaultRootWindow(d), check);
  bool announced = child && checkWindowOf(d, *child, check) == child;
  XSync(d, False);
  XSetErrorHandler(previous);
  XCloseDisplay(d);
  return announced;
}

}  // namespace display
