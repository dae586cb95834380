// A private X server (Xvfb) with a real window manager (Openbox) for the tests, and
// what a person sees and does there: windows, their properties, the pointer, keys.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/testing/host_programs.h"

namespace display::testing {

// A bound in real time on how long a server may take to answer.
class Deadline {
 public:
  explicit Deadline(int seconds);
  bool passed() const;

 private:
  long long end_;
};

class XSession {
 public:
  // Starts Xvfb on a free display, and Openbox on it unless `withWindowManager` is false,
  // returning once Openbox manages windows. `missing` says what could not be started.
  XSession(bool withWindowManager, std::string& missing);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& displayName() const { return server_.display; }
  Display* display() const { return display_; }
  // The X server's process (a test may stop it).
  pid_t serverPid() const { return server_.processes.front()->pid(); }

  // The client window titled `title` (UTF-8, _NET_WM_NAME or WM_NAME), 0 when none is mapped.
  Window windowTitled(const std::string& title) const;
  // Mapped override-redirect windows (pop-ups).
  std::vector<Window> popUps() const;
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // on the root
  };
  Geometry geometryOf(Window w) const;
  std::optional<Window> transientFor(Window w) const;
  std::vector<std::string> netWmState(Window w) const;
  Window focused() const;
  // The window manager's _NET_CLIENT_LIST: the windows a task bar shows.
  std::vector<Window> clientList() const;
  // WM_STATE: 1 normal, 3 iconic, 0 when the window manager has not set it.
  long wmState(Window w) const;
  // As a task bar or `xdotool windowminimize` asks: WM_CHANGE_STATE to iconic.
  void minimise(Window w);
  // Maps an iconic window again, as a task bar does when it is clicked.
  void restore(Window w);
  std::string title(Window w) const;

  // Drags `uris` (text/uri-list) from a window of this client onto `target` at (x, y) of the
  // root, as a file manager does. Each call takes the protocol one message further; true
  // once the target has said it finished.
  bool dragStep(Window target, int x, int y, const std::string& uris);

  // Asks the client of `w` to close it (WM_DELETE_WINDOW), as a window manager does.
  void askToClose(Window w);

  void movePointer(int x, int y);
  void button(bool down);
  void click(int x, int y);
  void key(const char* keysymName);
  void keyDown(const char* keysymName, bool down);

 private:
  std::vector<Window> mapped(bool overrideRedirect) const;
  base::testing::XServer server_;
  std::unique_ptr<base::testing::Process> windowManager_;
  Window dragSource_ = 0;
  int dragState_ = 0;
  Display* display_ = nullptr;
};

}  // namespace display::testing
