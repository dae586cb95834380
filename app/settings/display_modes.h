// The display modes of an entry: centre and tile, and the four that scale the
// picture. How each is marked in the group list, chosen in the menu and on
// the tool bar, and written to WIN.INI.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/gdi/wallpaper_layout.h"

namespace app {

struct DisplayMode {
  std::int16_t value;            // the .glt digit and MainIndicateType
  const char* mark;              // the group list's mark, "[C]"...
  const char* menuName;          // its item in the 表示 menu
  const char* optionName;        // its option bar on the tool bar
  const char* wallpaperStyle;    // WIN.INI's [Desktop] WallpaperStyle
  gdi::WallpaperMode placement;  // how the desktop places it
};

// In menu and tool-bar order: centre, tile, fill, fit, stretch, span.
const std::array<DisplayMode, 6>& DisplayModes();

// Null for a value or mark of no mode (an edited file's).
const DisplayMode* FindDisplayMode(std::int16_t value);
const DisplayMode* DisplayModeOfMark(std::string_view mark);

}  // namespace app
