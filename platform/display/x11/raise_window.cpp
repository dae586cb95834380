#include "platform/display/x11/raise_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/display/x11/x_deadline.h"
#include "platform/display/x11/x_errors_ignored.h"

namespace display {
namespace {

long pidOf(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 32 && count == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// Depth first: under a window manager the program's window is a child of its frame.
Window findWindow(Display* display, Window under, Atom pidAtom, long pid) {
  if (pidOf(display, under, pidAtom) == pid) return under;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) found = findWindow(display, children[i], pidAtom, pid);
  if (children) XFree(children);
  return found;
}

}  // namespace

bool raiseWindowOfProcess(long pid) {
  const char* name = std::getenv("DISPLAY");
  if (pid <= 0 || !name || !*name) return false;
  Display* display = openDisplayWithin(nullptr);
  Window window = 0;
  // Windows come and go while the tree is walked: one gone meanwhile is skipped.
  XErrorsIgnored quietly;
  bool answered = withinBound(display, [&] {
    Window root = DefaultRootWindow(display);
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    window = pidAtom != None ? findWindow(display, root, pidAtom, pid) : 0;
    if (window) {
      XMapRaised(display, window);
      // A window manager decides about the activation; the message asks it as a pager would.
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = window;
      e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
      e.xclient.format = 32;
      e.xclient.data.l[0] = 2;
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
    XCloseDisplay(display);
  });
  return answered && window != 0;
}

}  // namespace display
