// Host keys as the system's virtual keys.
#pragma once

#include <SDL.h>

#include "platform/base/win16.h"

namespace display {

// 0 for a key the system has no virtual key for.
WORD virtualKeyOf(SDL_Keycode key);

}  // namespace display
