/*
 * Talks to the X server through Xlib and turns its process-wide error callbacks into results a
 * caller can handle. While an XErrorTrap lives, a protocol error is stored in one static code;
 * sync waits for the server, returns that code and clears it, check turns it into a Failure, and
 * read just gives up. The code belongs to the process rather than to a connection, so a trap has
 * to be alive around the requests whose errors are to be collected here.
 */
#include "platform/host_desktop/x_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <bit>
#include <cstdlib>
#include <string>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

namespace {

int& caughtError() {
  static int code = 0;
  return code;
}

// Keeps the first error until sync clears it, so a follow-on failure cannot hide the one that
// caused it.
int recordError(Display*, XErrorEvent* e) {
  if (!caughtError()) caughtError() = e->error_code;
  return 0;
}

// Xlib's own prints a line and ends the process; this one leaves it to the
// connection's exit handler, which marks it lost.
int keepRunning(Display*) { return 0; }

// Scales a channel of the mask's width to 8 bits. With mask 0xF800 the shift is 11 and the width
// 5, so a value of 16 becomes 16 * 255 / 31 = 131 and 31 becomes 255. An empty mask returns early
// because its shift would be the full width of the type.
std::uint32_t channelOf(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  return bits >= 8 ? static_cast<std::uint32_t>(value >> (bits - 8))
                   : static_cast<std::uint32_t>(value * 255 / ((1ul << bits) - 1));
}

}  // namespace

XErrorTrap::XErrorTrap()
    : previous_(XSetErrorHandler(recordError)), previousIo_(XSetIOErrorHandler(keepRunning)) {
  caughtError() = 0;
}
// X requests are asynchronous: an error arriving after this point goes to the previous handler, so
// sync before the trap ends.
XErrorTrap::~XErrorTrap() {
  XSetErrorHandler(previous_);
  XSetIOErrorHandler(previousIo_);
}

XConnection::XConnection() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) {
    const char* name = std::getenv("DISPLAY");
    throw Failure(std::string("cannot open the X display ") + (name && *name ? name : "(DISPLAY is not set)"));
  }
  // Instead of exit(): the connection is marked lost, and Xlib sends nothing more.
  XSetIOErrorExitHandler(
      display_, [](Display*, void* lost) { *static_cast<bool*>(lost) = true; }, &lost_);
}

XConnection::~XConnection() { XCloseDisplay(display_); }

int XConnection::sync() {
  if (!lost_) XSync(display_, False);
  int code = caughtError();
  caughtError() = 0;
  return code;
}

void XConnection::check(const char* what) {
  const int code = sync();
  // Tested after sync, since that round trip may be what finds the server gone.
  if (lost_) throw Failure("the X server went away");
  if (code) {
    char text[128] = {};
    XGetErrorText(display_, code, text, sizeof text);
    throw Failure(std::string("the X server refused ") + what + ": " + text);
  }
}

std::vector<Monitor> XConnection::monitors() const {
  std::vector<Monitor> randr, xinerama;
  int event = 0, error = 0, major = 0, minor = 0;
  if (XRRQueryExtension(display_, &event, &error) && XRRQueryVersion(display_, &major, &minor) &&
      (major > 1 || (major == 1 && minor >= 5))) {
    int n = 0;
    if (XRRMonitorInfo* list = XRRGetMonitors(display_, root(), True, &n)) {
      for (int i = 0; i < n; ++i) randr.push_back({list[i].x, list[i].y, list[i].width, list[i].height});
      XRRFreeMonitors(list);
    }
  }
  if (XineramaQueryExtension(display_, &event, &error) && XineramaIsActive(display_)) {
    int n = 0;
    if (XineramaScreenInfo* list = XineramaQueryScreens(display_, &n)) {
      for (int i = 0; i < n; ++i) xinerama.push_back({list[i].x_org, list[i].y_org, list[i].width, list[i].height});
      XFree(list);
    }
  }
  return xinerama.size() > randr.size() ? xinerama : randr;
}

Pixmap XConnection::rootPixmap(Atom property) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Pixmap pixmap = 0;
  // Asks for a single item. Xlib delivers format 32 data as an array of unsigned long, even where
  // that is 64 bits wide, hence the cast below.
  if (XGetWindowProperty(display_, root(), property, 0, 1, False, XA_PIXMAP, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_PIXMAP && format == 32 && count == 1)
    pixmap = static_cast<Pixmap>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pixmap;
}

bool XConnection::read(Drawable drawable, int width, int height, gdi::Surface& out) {
  XImage* image = XGetImage(display_, drawable, 0, 0, width, height, AllPlanes, ZPixmap);
  // Runs sync even when no image came back, so that the error is consumed here and does not
  // surface in a later check.
  if (sync() || !image) {
    if (image) XDestroyImage(image);
    return false;
  }
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  out.resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      out.at(x, y) = channelOf(p, visual->red_mask) << 16 | channelOf(p, visual->green_mask) << 8 |
                     channelOf(p, visual->blue_mask);
    }
  XDestroyImage(image);
  return true;
}

}  // namespace host_desktop
