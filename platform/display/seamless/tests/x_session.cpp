/*
 * Drives an X display for tests as a user would and reads back what that user would see. The
 * constructor starts the server, optionally a window manager, and opens one Xlib connection, which
 * the XSession methods share. Queries walk the window tree or read properties and turn absent data
 * into empty or zero results. Actions are sent as client messages, map requests or XTest input and
 * return before other clients have reacted, so callers repeat a query, for instance until a
 * Deadline passes. A drag spans several dragStep calls, with its progress kept in the object.
 */
#include "platform/display/seamless/tests/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <ctime>
#include <cstdlib>
#include <stdexcept>

namespace display::testing {

namespace {

// The monotonic clock keeps deadlines unaffected by changes to the wall clock. 12 s and 345678901
// ns give 12345.
long long nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Windows come and go while the tree is read: one gone meanwhile is skipped (its
// request fails) instead of ending the process through Xlib's default handler.
class IgnoringVanishedWindows {
 public:
  explicit IgnoringVanishedWindows(Display* d) : display_(d), previous_(XSetErrorHandler(ignore)) {}
  // Xlib reports errors asynchronously, so the sync makes those of requests already sent arrive
  // while the ignoring handler is still installed. The handler is process-wide, which is why the
  // previous one is put back.
  ~IgnoringVanishedWindows() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }
  Display* display_;
  XErrorHandler previous_;
};

// Reads at most 1024 units of 32 bits, that is 4096 bytes. An absent property, another type than
// `wanted` or a format other than 8 gives an empty string.
std::string property(Display* d, Window w, const char* name, Atom wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, wanted, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 8)
    value.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return value;
}

}  // namespace

Deadline::Deadline(int seconds) : end_(nowMs() + seconds * 1000LL) {}
bool Deadline::passed() const { return nowMs() > end_; }

// Failure is reported through `missing` rather than thrown, and leaves display_ null. The other
// methods that talk to the server need a successful start; on success `missing` is not touched.
XSession::XSession(bool withWindowManager, std::string& missing) {
  for (const char* program : {"Xvfb", "openbox"})
    if ((withWindowManager || program == std::string("Xvfb")) && !base::testing::programExists(program)) {
      missing = std::string(program) + " is not installed";
      return;
    }
  try {
    server_ = base::testing::startXvfb("1024x768x24");
    // Changes the environment of the whole process, so programs it starts afterwards inherit this
    // display.
    setenv("DISPLAY", server_.display.c_str(), 1);
    if (withWindowManager) windowManager_ = base::testing::startWindowManager(server_.display);
  } catch (const std::exception& e) {
    missing = e.what();
    return;
  }
  display_ = XOpenDisplay(server_.display.c_str());
  if (!display_) missing = "Xvfb cannot be reached";
}

// The destructor body runs before members are destroyed, so the connection is closed while server_
// still exists.
XSession::~XSession() {
  if (display_) XCloseDisplay(display_);
}

// Walks the tree from the root with an explicit stack. Windows that are not viewable are dropped
// with their whole subtree, since nothing below them can be viewable either. Requiring a WM_CLASS
// string leaves out windows that carry none.
std::vector<Window> XSession::mapped(bool overrideRedirect) const {
  IgnoringVanishedWindows vanishing(display_);
  std::vector<Window> found;
  std::vector<Window> todo{DefaultRootWindow(display_)};
  while (!todo.empty()) {
    Window w = todo.back();
    todo.pop_back();
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &n)) continue;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
      if (static_cast<bool>(a.override_redirect) == overrideRedirect &&
          !property(display_, children[i], "WM_CLASS", XA_STRING).empty())
        found.push_back(children[i]);
      // Descends whether or not the window matched, because a window manager may have reparented a
      // client into a frame.
      todo.push_back(children[i]);
    }
    if (children) XFree(children);
  }
  return found;
}

std::string XSession::title(Window w) const {
  std::string t = property(display_, w, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
  return t.empty() ? property(display_, w, "WM_NAME", AnyPropertyType) : t;
}

Window XSession::windowTitled(const std::string& wanted) const {
  for (Window w : mapped(false))
    if (title(w) == wanted) return w;
  return 0;
}

std::vector<Window> XSession::popUps() const { return mapped(true); }

// Attributes give a position relative to the parent, which may be a frame, so the window's own
// origin is translated to the root instead. A vanished window yields all zeros.
XSession::Geometry XSession::geometryOf(Window w) const {
  IgnoringVanishedWindows vanishing(display_);
  XWindowAttributes a{};
  XGetWindowAttributes(display_, w, &a);
  Geometry g{0, 0, a.width, a.height};
  Window child;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
  return g;
}

std::optional<Window> XSession::transientFor(Window w) const {
  Window owner = 0;
  if (!XGetTransientForHint(display_, w, &owner)) return std::nullopt;
  return owner;
}

std::vector<std::string> XSession::netWmState(Window w) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> states;
  if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands out format 32 data as an array of long, even where long has 64 bits, so the
    // elements can be read as Atom.
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(display_, atoms[i]);
      states.emplace_back(name);
      XFree(name);
    }
  }
  if (data) XFree(data);
  return states;
}

// Besides a real window this can be None or PointerRoot, as XGetInputFocus reports them.
Window XSession::focused() const {
  Window w = 0;
  int revert = 0;
  XGetInputFocus(display_, &w, &revert);
  return w;
}

std::vector<Window> XSession::clientList() const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Window> list;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_CLIENT_LIST", False), 0,
                         1024, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data && format == 32)
    list.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
  if (data) XFree(data);
  return list;
}

long XSession::wmState(Window w) const {
  IgnoringVanishedWindows vanishing(display_);
  Atom wmState = XInternAtom(display_, "WM_STATE", False), type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = 0;
  // The property's type is the WM_STATE atom itself. Two elements are requested, and the first
  // holds the state.
  if (XGetWindowProperty(display_, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 32 && count >= 1)
    state = reinterpret_cast<long*>(data)[0];
  if (data) XFree(data);
  return state;
}

void XSession::minimise(Window w) {
  XIconifyWindow(display_, w, DefaultScreen(display_));
  XFlush(display_);
}

void XSession::restore(Window w) {
  XMapRaised(display_, w);
  XFlush(display_);
}

// dragState_ goes from 0 (idle) to 1 (entered and positioned) to 2 (dropped) and back to 0. Later
// calls handle only events already queued and never wait, so the caller repeats the call with the
// same target and uris until it returns true. Other events found in the queue are discarded.
bool XSession::dragStep(Window target, int x, int y, const std::string& uris) {
  Display* d = display_;
  auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
  auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = atom(type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(dragSource_);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
  };
  if (dragState_ == 0) {
    // Never mapped: it owns the selection and is the address the target replies to. Events sent
    // with an empty mask reach the client that created the window, so no event selection is
    // needed.
    dragSource_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atom("XdndSelection"), dragSource_, CurrentTime);
    // The protocol version sits in the top byte. The lowest bit stays 0, which says that the
    // offered types all fit in this message.
    send("XdndEnter", 5L << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
    // Root coordinates share one value: x=300, y=200 gives 300 * 65536 + 200 = 19661000. A y
    // outside 0 to 65535 would spill into x.
    send("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(atom("XdndActionCopy")));
    dragState_ = 1;
    return false;
  }
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    // A target may send several status messages; the state check lets only the first one trigger
    // the drop.
    if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus") && dragState_ == 1) {
      send("XdndDrop", 0, CurrentTime, 0, 0);
      dragState_ = 2;
    } else if (e.type == SelectionRequest) {
      XSelectionRequestEvent& r = e.xselectionrequest;
      // The data must be in the requestor's property before SelectionNotify is sent, as that event
      // tells the target to read it.
      XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r.requestor;
      reply.xselection.selection = r.selection;
      reply.xselection.target = r.target;
      reply.xselection.property = r.property;
      reply.xselection.time = r.time;
      XSendEvent(d, r.requestor, False, NoEventMask, &reply);
      XFlush(d);
    } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
      XDestroyWindow(d, dragSource_);
      dragSource_ = 0;
      dragState_ = 0;
      return true;
    }
  }
  return false;
}

void XSession::askToClose(Window w) {
  // The window may be gone by the time the server delivers it (seen under load).
  IgnoringVanishedWindows vanishing(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // No flush is needed here, because the XSync in the guard's destructor sends the message out.
  XSendEvent(display_, w, False, NoEventMask, &e);
}

void XSession::movePointer(int x, int y) {
  // Screen -1 means the one the pointer is on. The last argument of the XTest calls is a delay,
  // and CurrentTime is 0, so input is not held back.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XFlush(display_);
}

void XSession::button(bool down) {
  XTestFakeButtonEvent(display_, 1, down, CurrentTime);
  XFlush(display_);
}

void XSession::click(int x, int y) {
  movePointer(x, y);
  button(true);
  button(false);
}

void XSession::key(const char* keysymName) {
  keyDown(keysymName, true);
  keyDown(keysymName, false);
}

// Takes names as XStringToKeysym knows them, such as "Return", without the XK_ prefix. Only the
// key itself is pressed: where "a" and "A" share a key, the capital needs Shift held down through
// a separate call.
void XSession::keyDown(const char* keysymName, bool down) {
  KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  XTestFakeKeyEvent(display_, code, down, CurrentTime);
  XFlush(display_);
}

}  // namespace display::testing
