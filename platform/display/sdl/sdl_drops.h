// Files dropped from the host's file manager, gathered from SDL's drop events
// and handed to the system as one drop.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/win16.h"

namespace display {

class SdlDrops {
 public:
  // Reads the host's raw drop lists as they arrive (see sdl_drops.cpp).
  SdlDrops();
  ~SdlDrops();
  SdlDrops(const SdlDrops&) = delete;
  SdlDrops& operator=(const SdlDrops&) = delete;

  // Takes drop events; false for any other event. Once the drop is complete,
  // its files land where `pointer` says the host's pointer is on the screen.
  bool handle(const SDL_Event& e, const std::function<POINT()>& pointer);

 private:
  std::vector<std::string> files_;
};

}  // namespace display
