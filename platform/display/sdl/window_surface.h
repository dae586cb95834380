// Shows parts of surfaces in a host window through the window's own pixels
// (shared memory under X), each screen pixel a scale x scale block; no GL.
// Several windows may each have one.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/base/win16.h"
#include "platform/gdi/surface.h"

namespace display {

class WindowSurface {
 public:
  WindowSurface(SDL_Window* window, int scale) : window_(window), scale_(scale) {}

  // Puts `part` of `source` at `to` (screen coordinates) in the window's
  // pixels; shown at the next show(). False when the window has no pixels to draw on.
  bool copy(const gdi::Surface& source, const RECT& part, POINT to);
  // Sends every part copied since the last call to the host. False when the
  // window's pixels went away (it was resized): everything must be copied again.
  bool show();
  // The window changed size: its pixels are fetched again at the next copy.
  void forget() {
    surface_ = nullptr;
    pending_.clear();
  }

 private:
  SDL_Window* window_;
  int scale_;
  SDL_Surface* surface_ = nullptr;
  std::vector<SDL_Rect> pending_;
  std::vector<std::uint32_t> row_;  // one scaled source row
};

}  // namespace display
