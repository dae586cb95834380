#include "platform/display/x11/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>

#include "platform/display/x11/x_deadline.h"
#include "platform/display/x11/x_errors_ignored.h"

namespace display {

namespace {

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
  Display* d = openDisplayWithin(name);
  bool announced = false;
  // A check window left behind by a window manager that died is gone: reading it fails quietly.
  XErrorsIgnored quietly;
  bool answered = withinBound(d, [&] {
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    std::optional<Window> child = checkWindowOf(d, DefaultRootWindow(d), check);
    announced = child && checkWindowOf(d, *child, check) == child;
    XSync(d, False);
    XCloseDisplay(d);
  });
  return answered && announced;
}

}  // namespace display
