// The host's keys and typed text as the system's input.
#pragma once

#include <SDL.h>

#include <set>

#include "platform/base/win16.h"

namespace display {

class SdlKeyboard {
 public:
  // Takes key and text events; false for any other event.
  bool handle(const SDL_Event& e);
  // Keys held when the host took the keyboard away (Alt of an Alt+Tab) go up, or they would stay down.
  void releaseKeys();

 private:
  std::set<WORD> keysDown_;
};

}  // namespace display
