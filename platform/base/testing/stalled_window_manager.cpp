/*
 * Plays a window manager over one X connection: the constructor claims the root's substructure
 * requests, so that the server sends them here instead of carrying them out. serve() drains them,
 * holding map requests back until startMapping() changes the mode. No thread runs here, so clients
 * get an answer only while the owner calls in.
 */
#include "platform/base/testing/stalled_window_manager.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <stdexcept>

namespace base::testing {

namespace {

bool redirectRefused = false;

int noteRefusal(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) redirectRefused = true;
  return 0;
}

}  // namespace

StalledWindowManager::StalledWindowManager(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) throw std::runtime_error("cannot open " + display);
  Window root = DefaultRootWindow(display_);
  redirectRefused = false;
  XErrorHandler previous = XSetErrorHandler(noteRefusal);
  XSelectInput(display_, root, SubstructureRedirectMask | SubstructureNotifyMask);
  // X grants SubstructureRedirect on a window to one client at a time and refuses a second with
  // BadAccess. Errors arrive asynchronously, so the round trip brings it in while noteRefusal is
  // still installed.
  XSync(display_, False);
  XSetErrorHandler(previous);
  if (redirectRefused) {
    // The destructor does not run for a constructor that throws, so the connection is closed here.
    XCloseDisplay(display_);
    throw std::runtime_error("another window manager runs on " + display);
  }
  check_ = XCreateSimpleWindow(display_, root, -10, -10, 1, 1, 0, 0, 0);
  Atom supporting = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  for (Window w : {root, check_})
    XChangeProperty(display_, w, supporting, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_),
                    1);
  XSync(display_, False);
}

StalledWindowManager::~StalledWindowManager() {
  XDeleteProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False));
  XCloseDisplay(display_);
}

void StalledWindowManager::serve() {
  while (XPending(display_)) {
    XEvent e;
    XNextEvent(display_, &e);
    if (e.type == MapRequest) {
      ++mapRequests_;
      if (mapping_) XMapWindow(display_, e.xmaprequest.window);
      else waiting_.push_back(e.xmaprequest.window);
    } else if (e.type == ConfigureRequest) {
      const XConfigureRequestEvent& r = e.xconfigurerequest;
      XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      XConfigureWindow(display_, r.window, static_cast<unsigned>(r.value_mask), &c);
    } else if (e.type == ClientMessage &&
               e.xclient.message_type == XInternAtom(display_, "_NET_ACTIVE_WINDOW", False)) {
      activated_.push_back(e.xclient.window);
    }
  }
  XFlush(display_);
}

int StalledWindowManager::activationsOf(Window w) const {
  return static_cast<int>(std::count(activated_.begin(), activated_.end(), w));
}

void StalledWindowManager::startMapping() {
  mapping_ = true;
  // A window destroyed meanwhile fails to map; that is no error of ours.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  for (Window w : waiting_) XMapWindow(display_, w);
  waiting_.clear();
  XSync(display_, False);
  XSetErrorHandler(previous);
  // XSync may already have moved events from the socket into Xlib's queue, where polling the
  // descriptor would not show them.
  serve();
}

}  // namespace base::testing
