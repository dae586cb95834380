/*
 * Keeps one screen surface and one bounding rectangle of changes: markDirty grows it, takeDirty
 * hands it over and empties it, and resize makes it the whole screen.
 */
#include "platform/gdi/screen.h"

#include <algorithm>

namespace gdi {

Screen& Screen::system() {
  static Screen screen;
  return screen;
}

Screen::Screen() { reset(); }

void Screen::resize(int w, int h) {
  // 32767 is the largest edge a 16-bit RECT holds, so bounds() and the casts in markDirty keep the
  // size.
  surface_.resize(std::clamp(w, 1, 32767), std::clamp(h, 1, 32767), kBlackPixel);
  dirty_ = surface_.bounds();
}

void Screen::reset() { resize(kDefaultWidth, kDefaultHeight); }

void Screen::markDirty(const RECT& r) {
  RECT c{std::max<std::int16_t>(r.left, 0), std::max<std::int16_t>(r.top, 0),
         std::min<std::int16_t>(r.right, static_cast<std::int16_t>(surface_.width)),
         std::min<std::int16_t>(r.bottom, static_cast<std::int16_t>(surface_.height))};
  if (c.left >= c.right || c.top >= c.bottom) return;
  if (!isDirty()) {
    // A union with the empty {0, 0, 0, 0} would reach to the top-left corner.
    dirty_ = c;
    return;
  }
  dirty_.left = std::min(dirty_.left, c.left);
  dirty_.top = std::min(dirty_.top, c.top);
  dirty_.right = std::max(dirty_.right, c.right);
  dirty_.bottom = std::max(dirty_.bottom, c.bottom);
}

RECT Screen::takeDirty() {
  RECT r = dirty_;
  dirty_ = RECT{};
  return r;
}

bool Screen::isDirty() const { return dirty_.left < dirty_.right && dirty_.top < dirty_.bottom; }

}  // namespace gdi
