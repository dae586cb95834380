// Round trips to an X server that stops answering end after a bound instead of
// waiting for ever: a watchdog cuts the connection of a call that has waited
// past it, and Xlib's handler of a lost connection takes over from there.
#pragma once

// Xlib's Display, declared without Xlib, whose macros would rename what other headers declare.
struct _XDisplay;
using Display = _XDisplay;

#include <functional>

namespace display {

constexpr int kXAnswerBoundMs = 2000;

// Whether the server of display `name` answers the opening of a connection within the
// bound (other than local displays are taken to answer). While this lives, that connection
// stays open, so that a server that starts again once its last client leaves stays up for
// the connection opened next.
class AnsweringDisplay {
 public:
  explicit AnsweringDisplay(const char* name);
  ~AnsweringDisplay();
  AnsweringDisplay(const AnsweringDisplay&) = delete;
  AnsweringDisplay& operator=(const AnsweringDisplay&) = delete;
  bool answered() const { return answered_; }

 private:
  int fd_ = -1;
  bool answered_ = false;
};

// XOpenDisplay(name) once a local server has answered a first connection within the
// bound; null when it did not, or there is no server. (name null: DISPLAY.)
Display* openDisplayWithin(const char* name);

// Runs `work`, Xlib calls on `display`, within the bound. False when the server did not
// answer in time: `work` was left where it waited, and `display` is lost for good (no call
// on it may follow, not even XCloseDisplay). Objects in `work` must need no destructor.
bool withinBound(Display* display, const std::function<void()>& work);

// While it lives, the calls on `display` must be answered within the bound; one that is not
// calls `onLoss`, which must not return (a library's calls go on past a lost connection).
class XDeadline {
 public:
  XDeadline(Display* display, void (*onLoss)());
  ~XDeadline();
  XDeadline(const XDeadline&) = delete;
  XDeadline& operator=(const XDeadline&) = delete;

 private:
  Display* display_;
};

}  // namespace display
