// One short connection to the X server of DISPLAY, whose errors are caught
// instead of ending the process.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/gdi/surface.h"
#include "platform/host_desktop/root_picture.h"

namespace host_desktop {

class XConnection {
 public:
  XConnection();  // throws Failure when there is no server
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return RootWindow(display_, DefaultScreen(display_)); }
  int width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
  int height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

  // Waits for the server; throws Failure naming `what` when a request since the last check failed.
  void check(const char* what);
  // The error code of the requests since the last check (0 for none), after waiting for the server.
  int sync();

  // RandR 1.5 monitors or Xinerama heads, whichever sees more.
  std::vector<Monitor> monitors() const;
  // The pixmap a root property names, or 0.
  Pixmap rootPixmap(Atom property) const;
  // A drawable's pixels as 0x00RRGGBB; nothing when it cannot be read.
  bool read(Drawable drawable, int width, int height, gdi::Surface& out);

 private:
  Display* display_ = nullptr;
  XErrorHandler previous_ = nullptr;
};

}  // namespace host_desktop
