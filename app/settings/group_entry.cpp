/*
 * Turns a group list line into its mark and path, and a mode and path back into a line.
 */
#include "app/settings/group_entry.h"

#include "app/settings/display_modes.h"
#include "forms/conversions.h"

namespace app {

GroupEntry ParseEntry(std::string_view line) {
  std::string t = forms::Trim(line);
  int k = forms::InStr(t, "]");
  // For "[C]A.BMP" k is 3; without a "]" k is 0 and the whole line becomes the path.
  return {forms::Trim(forms::Left(t, k)), forms::Trim(forms::Mid(t, k + 1))};
}

std::string EntryLine(std::int16_t mode, std::string_view path) {
  const DisplayMode* shown = FindDisplayMode(mode);
  return shown ? shown->mark + forms::Trim(path) : std::string();
}

}  // namespace app
