#include "platform/host_desktop/mode_table.h"

namespace host_desktop {

namespace {

constexpr int kModes = 6;

// Rows in the modes' order: centre, tile, fill, fit, stretch, span.
// - GNOME, Cinnamon and MATE place the one file on every monitor themselves,
//   with the primary colour in the bars; under Wayland no client knows the
//   monitors, so their own modes are used.
// - xfdesktop: likewise, its own image-style on every monitor's backdrop.
// - Plasma has no spanning mode: span covers each screen, as fill does.
// - swaybg scales with sub-pixel offsets and its own filter: the scaling modes
//   get our picture, made for each output at its device pixels (span: each
//   output its part of one picture), shown as "stretch" of a picture of the
//   output's exact size.
constexpr ModeSetting kTable[4][kModes] = {
    {{"centered", false},
     {"wallpaper", false},
     {"zoom", false},
     {"scaled", false},
     {"stretched", false},
     {"spanned", false}},
    {{"1", false}, {"2", false}, {"5", false}, {"4", false}, {"3", false}, {"6", false}},
    {{"6", false}, {"3", false}, {"2", false}, {"1", false}, {"0", false}, {"2", false}},
    {{"center", false}, {"tile", false}, {"stretch", true}, {"stretch", true}, {"stretch", true}, {"stretch", true}},
};

}  // namespace

const ModeSetting& modeSetting(Desktop desktop, gdi::WallpaperMode mode) {
  return kTable[static_cast<int>(desktop)][static_cast<int>(mode)];
}

}  // namespace host_desktop
