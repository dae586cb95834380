#include "platform/display/sdl/sdl_keyboard.h"

#include "platform/display/sdl/sdl_keys.h"
#include "platform/text/cp932.h"
#include "platform/user/input/input.h"

namespace display {

bool SdlKeyboard::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (WORD vk = virtualKeyOf(e.key.keysym.sym)) {
        bool down = e.type == SDL_KEYDOWN;
        if (down) keysDown_.insert(vk);
        else keysDown_.erase(vk);
        user::input::key(vk, down);
      }
      return true;
    case SDL_TEXTINPUT:
      // With Ctrl or Alt held the key is a shortcut, already sent as a key; AltGr still types.
      if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) return true;
      for (char c : text::fromUtf8(e.text.text)) user::input::character(static_cast<BYTE>(c));
      return true;
    default: return false;
  }
}

void SdlKeyboard::releaseKeys() {
  user::input::altTakenByHost();
  for (WORD vk : keysDown_) user::input::key(vk, false);
  keysDown_.clear();
}

}  // namespace display
