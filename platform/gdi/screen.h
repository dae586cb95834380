// The screen the display backends show: one surface and the parts drawn since the last look.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/surface.h"

namespace gdi {

class Screen {
 public:
  static constexpr int kDefaultWidth = 640;
  static constexpr int kDefaultHeight = 480;

  // The one screen of the running system.
  static Screen& system();

  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }
  int width() const { return surface_.width; }
  int height() const { return surface_.height; }

  // Clears to black and marks everything dirty. Display DCs keep working:
  // they always draw on this surface and clip to its bounds.
  void resize(int w, int h);

  // Remembers that `r` (screen coordinates) changed; clipped to the screen.
  void markDirty(const RECT& r);
  // The bounding rectangle of everything marked since the last call (empty
  // when nothing), and forgets it.
  RECT takeDirty();
  bool isDirty() const;

  // Back to the default size, black, all dirty (for tests).
  void reset();

 private:
  Screen();
  Surface surface_;
  RECT dirty_{};
};

}  // namespace gdi
