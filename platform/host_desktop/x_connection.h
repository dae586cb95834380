// A connection to the X server of DISPLAY that never ends the process: its
// errors are caught while an XErrorTrap lives, and a server that goes away
// marks it lost. No wait on the server (the connection's start, a round trip,
// a request it does not read) lasts longer than kXReplyMs while a trap lives.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/host_desktop/backend.h"
#include "platform/host_desktop/root_picture.h"

namespace host_desktop {

// The server went away, or did not answer within kXReplyMs: nothing more can be done on it.
struct ServerGone : Failure {
  using Failure::Failure;
};

// The longest wait for the X server while an XErrorTrap lives: one that
// stops reading or answering is a failure, not a freeze.
constexpr int kXReplyMs = 2000;

class XConnection {
 public:
  XConnection();  // throws Failure when there is no server, ServerGone when it does not answer
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return RootWindow(display_, DefaultScreen(display_)); }
  // The root's size as last read: at the start, and by readRootSize (Xlib's
  // own figures stay those of the start when the root is resized).
  int width() const { return width_; }
  int height() const { return height_; }
  void readRootSize();

  // True once the server has gone away; nothing more reaches it.
  bool lost() const { return lost_; }
  // Waits for the server; throws Failure naming `what` when a request since
  // the last check failed, ServerGone when the server is gone.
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
  class ReplyBound;

  Display* display_ = nullptr;
  bool lost_ = false;
  int width_ = 0, height_ = 0;
  std::unique_ptr<ReplyBound> bound_;
};

// While one lives, X errors are kept for XConnection::check, and a server
// that goes away marks its connection lost, rather than ending the process.
// Only around this layer's own requests: the handlers are the whole process's.
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

 private:
  XErrorHandler previous_;
  XIOErrorHandler previousIo_;
};

}  // namespace host_desktop
