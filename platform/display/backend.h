// A display backend: where the screen is shown and where input comes from.
#pragma once

#include <cstdint>
#include <string>

namespace display {

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows what changed on the screen since the last call, with the mouse
  // pointer on top.
  virtual void present() = 0;
  // Waits at most `ms` milliseconds (-1: until something arrives) for input
  // from the host and hands it to the window system. Returns early once
  // something arrived.
  virtual void waitForInput(std::int32_t ms) = 0;
  // True once for each time the person asked to end the system (closed the window).
  virtual bool takeQuitRequest() = 0;
  // The screen as shown, as a PNG file; false when it cannot be written.
  virtual bool screenshot(const std::string& hostPath) = 0;
};

}  // namespace display
