// A window manager that takes the windows' map requests and leaves them unanswered
// until told to map: one that has just started on a loaded machine, or has hung.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace base::testing {

class StalledWindowManager {
 public:
  // Holds SubstructureRedirect on the root of `display` and announces itself
  // (_NET_SUPPORTING_WM_CHECK); throws std::runtime_error when it cannot.
  explicit StalledWindowManager(const std::string& display);
  ~StalledWindowManager();
  StalledWindowManager(const StalledWindowManager&) = delete;
  StalledWindowManager& operator=(const StalledWindowManager&) = delete;

  // Reads what has come, without waiting: map requests are counted and, once mapping,
  // granted; requests to configure are granted, to activate (_NET_ACTIVE_WINDOW) noted.
  void serve();
  // Maps the windows that asked so far, and from now on each as it asks.
  void startMapping();
  int mapRequests() const { return mapRequests_; }
  // How often a client asked for `w` to be made the active window.
  int activationsOf(Window w) const;
  int connection() const { return ConnectionNumber(display_); }

 private:
  Display* display_ = nullptr;
  Window check_ = 0;
  bool mapping_ = false;
  int mapRequests_ = 0;
  std::vector<Window> waiting_;
  std::vector<Window> activated_;
};

}  // namespace base::testing
