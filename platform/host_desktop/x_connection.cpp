#include "platform/host_desktop/x_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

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

long long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The traps alive, and when the last one began: a connection's waits are
// bounded only inside them (between changes a connection rests unwatched).
std::atomic<int> trapsAlive{0};
std::atomic<long long> trapBegan{0};
// The watchers of every connection sleep on this while no trap lives.
std::mutex watchMutex;
std::condition_variable trapBegins;

const std::string kNoAnswer = "the X server did not answer within " + std::to_string(kXReplyMs / 1000) + " s";

// A socket connected to the server of `display` (":N", "unix:N", "HOST:N",
// with or without ".SCREEN"), or -1.
int connectTo(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return -1;
  const std::string host = display.substr(0, colon);
  const int number = std::atoi(display.c_str() + colon + 1);
  if (host.empty() || host == "unix") {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (bool abstract : {true, false}) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
      const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() +
                                                      (abstract ? 1 : 0));
      int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
      if (fd >= 0) close(fd);
    }
    if (!host.empty()) return -1;
  }
  addrinfo hints{}, *found = nullptr;
  hints.ai_socktype = SOCK_STREAM;
  if (getaddrinfo(host.empty() ? "localhost" : host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) !=
      0)
    return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if ((connect(fd, a->ai_addr, a->ai_addrlen) == 0 ||
         (errno == EINPROGRESS && poll(&p, 1, kXReplyMs) == 1 &&
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)))
      break;
    close(fd);
    fd = -1;
  }
  freeaddrinfo(found);
  return fd;
}

// XOpenDisplay waits for the server's first answer without end: the server is
// first asked for one (a connection set-up without authorisation, which any
// server answers, if only with a refusal), waited for at most kXReplyMs.
void needAnsweringServer() {
  const char* name = std::getenv("DISPLAY");
  const int fd = name ? connectTo(name) : -1;
  if (fd < 0) return;  // XOpenDisplay says why
  const unsigned char setup[12] = {std::endian::native == std::endian::little ? 'l' : 'B', 0, 11, 0};
  pollfd p{fd, POLLIN, 0};
  const bool answered = write(fd, setup, sizeof setup) == sizeof setup && poll(&p, 1, kXReplyMs) == 1;
  close(fd);
  if (!answered) throw ServerGone(kNoAnswer);
}

}  // namespace

// Watches one connection: when the server has not answered for kXReplyMs
// while a trap lives, its socket is shut, so that the Xlib call waiting on it
// returns (through the exit handler, which marks the connection lost).
class XConnection::ReplyBound {
 public:
  explicit ReplyBound(int fd) : lastAnswer_(nowMs()), thread_([this, fd] { watch(fd); }) {}
  ~ReplyBound() {
    {
      std::lock_guard lock(watchMutex);
      stop_ = true;
    }
    trapBegins.notify_all();
    thread_.join();
  }
  void answered() { lastAnswer_ = nowMs(); }
  bool fired() const { return fired_; }

 private:
  void watch(int fd) {
    std::unique_lock lock(watchMutex);
    while (!stop_) {
      // Between traps nothing waits on the server: no wake-ups while the program idles.
      if (trapsAlive == 0) {
        trapBegins.wait(lock);
        continue;
      }
      trapBegins.wait_for(lock, std::chrono::milliseconds(kXReplyMs / 8));
      const long long since = std::max(lastAnswer_.load(), trapBegan.load());
      if (!stop_ && trapsAlive > 0 && nowMs() - since > kXReplyMs) {
        fired_ = true;
        shutdown(fd, SHUT_RDWR);
        return;
      }
    }
  }

  std::atomic<long long> lastAnswer_;
  std::atomic<bool> fired_{false};
  bool stop_ = false;  // under watchMutex
  std::thread thread_;
};

XErrorTrap::XErrorTrap() : previous_(XSetErrorHandler(recordError)), previousIo_(XSetIOErrorHandler(keepRunning)) {
  caughtError() = 0;
  {
    std::lock_guard lock(watchMutex);
    trapBegan = nowMs();
    ++trapsAlive;
  }
  trapBegins.notify_all();
}
XErrorTrap::~XErrorTrap() {
  --trapsAlive;
  XSetErrorHandler(previous_);
  XSetIOErrorHandler(previousIo_);
}

XConnection::XConnection() {
  if (trapsAlive > 0) needAnsweringServer();
  display_ = XOpenDisplay(nullptr);
  if (!display_) {
    const char* name = std::getenv("DISPLAY");
    throw Failure(std::string("cannot open the X display ") + (name && *name ? name : "(DISPLAY is not set)"));
  }
  // Instead of exit(): the connection is marked lost, and Xlib sends nothing more.
  XSetIOErrorExitHandler(
      display_, [](Display*, void* lost) { *static_cast<bool*>(lost) = true; }, &lost_);
  bound_ = std::make_unique<ReplyBound>(ConnectionNumber(display_));
  width_ = DisplayWidth(display_, DefaultScreen(display_));
  height_ = DisplayHeight(display_, DefaultScreen(display_));
}

void XConnection::readRootSize() {
  Window rootOfRoot = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!lost_ && XGetGeometry(display_, root(), &rootOfRoot, &x, &y, &w, &h, &border, &depth)) {
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
  }
  if (!lost_) bound_->answered();
}

XConnection::~XConnection() {
  bound_.reset();
  XCloseDisplay(display_);
}

int XConnection::sync() {
  if (!lost_) XSync(display_, False);
  if (!lost_) bound_->answered();
  int code = caughtError();
  caughtError() = 0;
  return code;
}

void XConnection::check(const char* what) {
  const int code = sync();
  if (lost_) throw ServerGone(bound_->fired() ? kNoAnswer : "the X server went away");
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
      for (int i = 0; i < n; ++i) {
        char* name = list[i].name ? XGetAtomName(display_, list[i].name) : nullptr;
        randr.push_back({list[i].x, list[i].y, list[i].width, list[i].height, name ? name : "", list[i].primary != 0});
        if (name) XFree(name);
      }
      XRRFreeMonitors(list);
    }
  }
  if (XineramaQueryExtension(display_, &event, &error) && XineramaIsActive(display_)) {
    int n = 0;
    if (XineramaScreenInfo* list = XineramaQueryScreens(display_, &n)) {
      for (int i = 0; i < n; ++i)
        xinerama.push_back({list[i].x_org, list[i].y_org, list[i].width, list[i].height, "", i == 0});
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
