/*
 * Starts a private Xvfb process and talks to it over Xlib: one object owns the server process, the
 * other a connection to it. The server must be up first, because its display name is known only
 * once Xvfb has reported a number through a pipe. Requests about windows that have vanished fail
 * quietly, so the lookups check results instead of relying on Xlib's error handling. Input is
 * injected through XTest, and pixels are fetched from the server with a round trip.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "benchmarks/x_display.h"
#include "platform/gdi/png_file.h"

extern char** environ;

namespace bench {

XServer::XServer(int width, int height, const std::string& logPath) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // With -displayfd, Xvfb picks a free display itself and writes its number to descriptor 3, the
  // pipe's write end in the child.
  std::vector<std::string> argv{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-br"};
  std::vector<char*> args;
  // The pointers refer into argv's strings, so argv must stay unchanged until the spawn.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The copy made by dup2 stays open across exec, while both original pipe ends close through
  // O_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Once the parent's write end is closed, a child that exits early gives end of file instead of
  // leaving the read to wait for the timeout.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(rc));
  }
  // Reads byte by byte up to the newline: "99\n" gives display ":99". The 10 seconds apply to each
  // byte, not to the whole number.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start (see " + logPath + ")");
  display_ = ":" + number;
}

XServer::~XServer() {
  // The guard keeps the initial -1 from kill, where it would address every process the user may
  // signal. The wait then reaps the child.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

namespace {

// Windows of other clients come and go while they are looked at: a request
// about one that is gone fails, and the caller sees no answer.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XClient::XClient(const std::string& display) {
  // The handler is process-wide and replaces Xlib's default, which ends the program on a protocol
  // error.
  XSetErrorHandler(ignoreErrors);
  display_ = XOpenDisplay(display.c_str());
  if (!display_) throw std::runtime_error("cannot open the X display " + display);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
    throw std::runtime_error("the X server has no XTest");
}

XClient::~XClient() {
  if (display_) XCloseDisplay(display_);
}

XWindow XClient::root() const { return DefaultRootWindow(display_); }

XWindow XClient::windowOf(pid_t pid) { return windowOf(pid, root(), 2); }

// A window manager puts each top-level window into a frame of its own: the
// frames' children are looked at too, `depth` levels down.
XWindow XClient::windowOf(pid_t pid, XWindow under, int depth) {
  Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  Window rootReturn = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, under, &rootReturn, &parent, &children, &count)) return 0;
  XWindow found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    // Children are searched before the window itself, so a match inside a frame wins over the
    // frame. From the root, depth 2 covers top-level windows and their direct children.
    if (depth > 1 && (found = windowOf(pid, children[i], depth - 1))) break;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
      // Xlib returns format 32 items as unsigned longs, even where a long has 64 bits.
      if (items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
        found = children[i];
      XFree(data);
    }
  }
  if (children) XFree(children);
  return found;
}

std::vector<std::uint32_t> XClient::pixels(XWindow window, int x, int y, int width, int height) {
  XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("cannot read the window's pixels back");
  // Filled row by row, so pixel (x, y) is at y * width + x: with width 1920, (5, 2) is at 3845.
  // The mask clears the bits above the 24 of colour.
  std::vector<std::uint32_t> out;
  out.reserve(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      out.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

void XClient::clearRoot() {
  // Setting the background alone leaves the screen as it was; the clear repaints it.
  XSetWindowBackground(display_, root(), BlackPixel(display_, DefaultScreen(display_)));
  XClearWindow(display_, root());
  XSync(display_, False);
}

bool XClient::hasWindowManager() {
  Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property also returns Success, but with no items, hence the count check.
  bool found = XGetWindowProperty(display_, root(), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                                  &data) == Success &&
               items == 1;
  if (data) XFree(data);
  return found;
}

void XClient::focus(XWindow window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XClient::click(XWindow window, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  // XTest motion takes screen coordinates: for a window at (100, 50), point (300, 38) becomes
  // (400, 88).
  XTranslateCoordinates(display_, window, root(), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XClient::pressCtrlAnd(char letter) {
  char name[2] = {letter, 0};
  KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L), key = XKeysymToKeycode(display_, XStringToKeysym(name));
  XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
  // A flush sends the keys without waiting for the server's reply, unlike the XSync used after a
  // click.
  XFlush(display_);
}

void XClient::writePng(XWindow window, const std::string& hostPath) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  gdi::Surface picture(attributes.width, attributes.height);
  picture.pixels = pixels(window, 0, 0, attributes.width, attributes.height);
  if (!gdi::writePng(picture, hostPath)) throw std::runtime_error("cannot write " + hostPath);
}

}  // namespace bench
