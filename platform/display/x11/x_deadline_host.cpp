#include "platform/display/x11/x_deadline.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <setjmp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace display {

namespace {

using Clock = std::chrono::steady_clock;

// The connections being waited on, and those cut. One thread watches them all.
struct Watchdog {
  std::mutex mutex;
  std::condition_variable changed;
  struct Armed {
    int fd;  // read while the display is sure to be open
    Clock::time_point deadline;
  };
  std::multimap<Display*, Armed> armed;
  std::set<Display*> cut;
  bool running = false;

  void watch() {
    std::unique_lock lock(mutex);
    for (;;) {
      auto now = Clock::now();
      auto next = Clock::time_point::max();
      for (const auto& [display, a] : armed) {
        if (a.deadline <= now) {
          if (cut.insert(display).second) shutdown(a.fd, SHUT_RDWR);
        } else if (a.deadline < next) {
          next = a.deadline;
        }
      }
      if (next == Clock::time_point::max()) changed.wait(lock);
      else changed.wait_until(lock, next);
    }
  }
};

Watchdog& watchdog() {
  static Watchdog* dog = new Watchdog;  // lives as long as its thread
  return *dog;
}

bool isCut(Display* d) {
  Watchdog& dog = watchdog();
  std::lock_guard lock(dog.mutex);
  return dog.cut.count(d) != 0;
}

void arm(Display* d) {
  Watchdog& dog = watchdog();
  std::lock_guard lock(dog.mutex);
  if (!dog.running) {
    dog.running = true;
    std::thread([&dog] { dog.watch(); }).detach();
  }
  dog.armed.emplace(d, Watchdog::Armed{ConnectionNumber(d), Clock::now() + std::chrono::milliseconds(kXAnswerBoundMs)});
  dog.changed.notify_all();
}

void disarm(Display* d) {
  Watchdog& dog = watchdog();
  std::lock_guard lock(dog.mutex);
  auto it = dog.armed.find(d);
  if (it != dog.armed.end()) dog.armed.erase(it);
}

// Where a lost connection goes: back out of withinBound, or to the display's onLoss.
thread_local Display* boundDisplay = nullptr;
thread_local sigjmp_buf* boundReturn = nullptr;
std::mutex lossMutex;
std::map<Display*, void (*)()> lossHandlers;

XIOErrorHandler previousHandler = nullptr;

// A connection lost otherwise (the server ended) is Xlib's to report, as before.
int onConnectionLost(Display* d) {
  if (d == boundDisplay && boundReturn) siglongjmp(*boundReturn, 1);
  void (*onLoss)() = nullptr;
  if (isCut(d)) {
    std::lock_guard lock(lossMutex);
    if (auto it = lossHandlers.find(d); it != lossHandlers.end()) onLoss = it->second;
  }
  if (onLoss) onLoss();
  return previousHandler ? previousHandler(d) : 0;
}

// Installed again before each bounded call: others (the launcher's watch of the server's
// end, the host desktop's) set a handler of their own, which then comes after this one.
void takeLosses() {
  XIOErrorHandler before = XSetIOErrorHandler(onConnectionLost);
  if (before != onConnectionLost) previousHandler = before;
}

// N of a local display (":N", "unix:N", with ".S" after it or not); -1 for another.
int localDisplayNumber(const std::string& name) {
  std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return -1;
  std::string host = name.substr(0, colon);
  if (!host.empty() && host != "unix") return -1;
  return std::atoi(name.c_str() + colon + 1);
}

// The server's socket, the abstract name first as Xlib tries it; -1 when there is none.
int connectLocal(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (bool abstract : {true, false}) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path + (abstract ? 1 : 0), sizeof address.sun_path - 2);
    socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
    close(fd);
  }
  return -1;
}

// A connection to the server of local display `number` that has answered its opening
// within `ms`, or -1: the opening in XOpenDisplay would wait for ever, holding a lock all
// of Xlib shares. A server that closes the connection unanswered is starting again after
// its last client left (servers run without -noreset do): asked again within the bound.
// Nothing listening at all is no server.
int answeringConnection(int number, int ms) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int fd = connectLocal(number);
    if (fd < 0) return -1;
    // The opening of the X protocol, little-endian, version 11.0, without authorisation:
    // any answer, a refusal included, shows the server reads.
    const unsigned char opening[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool sent = send(fd, opening, sizeof opening, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof opening);
    int left = 0;
    while (sent && (left = static_cast<int>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count())) > 0) {
      pollfd p{fd, POLLIN, 0};
      int ready = poll(&p, 1, left);
      if (ready < 0 && errno == EINTR) continue;
      unsigned char first = 0;
      if (ready == 1 && recv(fd, &first, 1, 0) == 1) return fd;
      break;
    }
    close(fd);
    if (Clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

XDeadline::XDeadline(Display* display, void (*onLoss)()) : display_(display) {
  if (!display_) return;
  takeLosses();
  {
    std::lock_guard lock(lossMutex);
    lossHandlers[display_] = onLoss;
  }
  arm(display_);
}

XDeadline::~XDeadline() {
  if (!display_) return;
  disarm(display_);
  std::lock_guard lock(lossMutex);
  lossHandlers.erase(display_);
}

bool withinBound(Display* display, const std::function<void()>& work) {
  if (!display || isCut(display)) return false;
  takeLosses();
  sigjmp_buf back;
  Display* outerDisplay = boundDisplay;
  sigjmp_buf* outerReturn = boundReturn;
  if (sigsetjmp(back, 0) == 0) {
    boundDisplay = display;
    boundReturn = &back;
    arm(display);
    work();
  }
  disarm(display);
  boundDisplay = outerDisplay;
  boundReturn = outerReturn;
  return !isCut(display);
}

AnsweringDisplay::AnsweringDisplay(const char* name) {
  if (!name) return;
  const int number = localDisplayNumber(name);
  if (number < 0) {
    answered_ = true;
    return;
  }
  fd_ = answeringConnection(number, kXAnswerBoundMs);
  answered_ = fd_ >= 0;
}

AnsweringDisplay::~AnsweringDisplay() {
  if (fd_ >= 0) close(fd_);
}

Display* openDisplayWithin(const char* name) {
  if (!name) name = std::getenv("DISPLAY");
  AnsweringDisplay server(name);
  return server.answered() ? XOpenDisplay(name) : nullptr;
}

}  // namespace display
