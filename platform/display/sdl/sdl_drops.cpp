/*
 * Collects the files of one host drop between its begin and complete events, then moves the
 * pointer there and delivers them together.
 */
#include "platform/display/sdl/sdl_drops.h"

#include "platform/shell/shell.h"
#include "platform/user/input.h"

namespace display {

bool SdlDrops::handle(const SDL_Event& e, const std::function<POINT()>& pointer) {
  switch (e.type) {
    case SDL_DROPBEGIN:
      files_.clear();
      return true;
    case SDL_DROPFILE:
      if (e.drop.file) {
        files_.emplace_back(e.drop.file);
        // SDL leaves freeing the name to the receiver; files_ has its own copy.
        SDL_free(e.drop.file);
      }
      return true;
    case SDL_DROPCOMPLETE:
      if (!files_.empty()) {
        POINT at = pointer();
        user::input::mouseMove(at.x, at.y);
        shell::dropFiles(at, files_);
        files_.clear();
      }
      return true;
    default:
      return false;
  }
}

}  // namespace display
