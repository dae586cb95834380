/*
 * Asks the X server for the pointer's place over a private connection that opens with the object,
 * closes with it, and is queried under a deadline.
 */
#include "platform/display/x11/host_pointer.h"

#include <X11/Xlib.h>

#include "platform/display/x11/x_deadline.h"

namespace display {

struct HostPointer::Connection {
  Display* display = openDisplayWithin(nullptr);
  ~Connection() {
    // After a failed opening or an unanswered call, withinBound returns false without running this
    // close.
    withinBound(display, [this] { XCloseDisplay(display); });
  }
};

HostPointer::HostPointer() : x_(std::make_unique<Connection>()) {}

HostPointer::~HostPointer() = default;

bool HostPointer::where(int& x, int& y) const {
  Display* d = x_->display;
  bool found = false;
  return withinBound(d,
                     [&] {
                       Window root, child;
                       int wx = 0, wy = 0;
                       unsigned mask = 0;
                       found = XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask);
                     }) &&
         found;
}

}  // namespace display
