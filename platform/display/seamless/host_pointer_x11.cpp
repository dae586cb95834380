/*
 * Asks the X server for the pointer over a connection of its own, opened with the object and
 * closed with it; if it can't be opened, where() answers false.
 */
#include "platform/display/seamless/host_pointer_x11.h"

#include <X11/Xlib.h>

namespace display {

struct HostPointer::Connection {
  Display* display = XOpenDisplay(nullptr);
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

HostPointer::HostPointer() : x_(std::make_unique<Connection>()) {}

// Defined here because unique_ptr needs the complete Connection to delete it.
HostPointer::~HostPointer() = default;

bool HostPointer::where(int& x, int& y) const {
  if (!x_->display) return false;
  Window root, child;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  return XQueryPointer(x_->display, DefaultRootWindow(x_->display), &root, &child, &x, &y, &wx, &wy, &mask);
}

}  // namespace display
