// How each host desktop shows each wallpaper mode: the one place that maps
// our modes to the desktops' own settings.
#pragma once

#include "platform/gdi/wallpaper_layout.h"

namespace host_desktop {

// The desktops whose own settings place the picture (the X root has none: its
// picture is always composed by us, root_picture.h).
enum class Desktop { GSettings, Xfce, Plasma, Sway };

struct ModeSetting {
  // The desktop's own value for the mode: GNOME, Cinnamon and MATE's
  // picture-options, xfdesktop's image-style, Plasma's FillMode, sway's bg mode.
  const char* value;
  // True where the desktop's own mode would show it otherwise than we do
  // (another rounding, a filter that shimmers, no such mode): the backend
  // gives it a picture composed by us, each output's own at its device
  // pixels, which `value` then shows one to one.
  bool composed;
};

const ModeSetting& modeSetting(Desktop desktop, gdi::WallpaperMode mode);

}  // namespace host_desktop
