// A connection to the Wayland compositor of WAYLAND_DISPLAY that only looks:
// the globals it offers and its outputs. Every wait on it is bounded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_display;

namespace host_desktop {

// One output as the compositor lays it out: position and size in the
// layout's (logical) units; its pictures are `scale` times as large.
struct WaylandOutput {
  std::uint32_t global = 0;
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int scale = 1;
  int deviceWidth() const { return width * scale; }
  int deviceHeight() const { return height * scale; }
};

// The socket WAYLAND_DISPLAY names (relative to XDG_RUNTIME_DIR unless it is
// absolute); empty when there is none to name.
std::string waylandSocketPath();

class WaylandDisplay {
 public:
  // Connects to `socket` (WAYLAND_DISPLAY's when empty) and lists the
  // globals and outputs; throws Failure.
  explicit WaylandDisplay(const std::string& socket = {});
  ~WaylandDisplay();
  WaylandDisplay(const WaylandDisplay&) = delete;
  WaylandDisplay& operator=(const WaylandDisplay&) = delete;

  bool offers(const std::string& interface) const;
  const std::vector<WaylandOutput>& outputs() const;
  // True while the compositor still has the output of that global.
  bool hasOutput(std::uint32_t global) const;
  // Takes the compositor's events for at most `ms` milliseconds (output
  // removals among them); throws Failure once the compositor has gone away.
  void wait(int ms);

  struct State;

 private:
  void roundtrip();
  struct Disconnect {
    void operator()(wl_display* display) const;
  };
  std::unique_ptr<wl_display, Disconnect> display_;  // outlives state_'s proxies
  std::unique_ptr<State> state_;
};

}  // namespace host_desktop
