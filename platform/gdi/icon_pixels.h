// Icons as pictures with transparency, for the host: window icons and the
// icon files of desktop menus.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The icon with every pixel `scale` times over, as 0xAARRGGBB pixels: clear
// where its mask keeps the screen, opaque elsewhere. Empty (0 x 0) when
// `icon` is no icon or `scale` is below 1.
Surface iconWithAlpha(HICON icon, int scale);

}  // namespace gdi
