// The host window carries the icon of the program on the screen, so that
// task bars and window switchers show it.
#pragma once

#include <SDL.h>

#include "platform/base/win16.h"

namespace display {

class SdlWindowIcon {
 public:
  // Takes the class icon of the topmost visible top-level window that has
  // one; a window that is already showing that icon is left alone.
  void follow(SDL_Window* window);

 private:
  HICON shown_ = 0;
};

}  // namespace display
