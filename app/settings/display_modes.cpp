/*
 * Keeps one row for each display mode and finds a row by its number or by its list mark. Both
 * searches walk the same table and return a pointer into it, or null when no row matches, so a
 * caller must test the result before using it.
 */
#include "app/settings/display_modes.h"

#include "app/settings/app_constants.h"

namespace app {

const std::array<DisplayMode, 6>& DisplayModes() {
  // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
  static const std::array<DisplayMode, 6> modes = {{
      {IndicateCenter, "[C]", "mnuIndicateCenter", "optIndicateCenter", "0", gdi::WallpaperMode::Centre},
      {IndicateTile, "[T]", "mnuIndicateTile", "optIndicateTile", "0", gdi::WallpaperMode::Tile},
      {IndicateFill, "[F]", "mnuIndicateFill", "optIndicateFill", "10", gdi::WallpaperMode::Fill},
      {IndicateFit, "[M]", "mnuIndicateFit", "optIndicateFit", "6", gdi::WallpaperMode::Fit},
      {IndicateStretch, "[S]", "mnuIndicateStretch", "optIndicateStretch", "2", gdi::WallpaperMode::Stretch},
      {IndicateSpan, "[W]", "mnuIndicateSpan", "optIndicateSpan", "22", gdi::WallpaperMode::Span},
  }};
  return modes;
}

const DisplayMode* FindDisplayMode(std::int16_t value) {
  for (const DisplayMode& m : DisplayModes())
    if (m.value == value) return &m;
  return nullptr;
}

const DisplayMode* DisplayModeOfMark(std::string_view mark) {
  // The whole text must match, brackets and case included: "[C]" finds centre, "C" or "[c]"
  // nothing.
  for (const DisplayMode& m : DisplayModes())
    if (mark == m.mark) return &m;
  return nullptr;
}

}  // namespace app
