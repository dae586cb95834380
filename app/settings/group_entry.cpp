/*
 * Builds and splits list lines made of a mode mark and a path.
 */
#include "app/settings/group_entry.h"

#include "app/settings/app_constants.h"
#include "forms/conversions.h"

namespace app {

GroupEntry ParseEntry(std::string_view line) {
  std::string t = forms::Trim(line);
  // InStr counts from 1: "[T]C:\A.BMP" gives k = 3. Without a "]" k is 0, so the mark is empty and
  // the whole line becomes the path.
  int k = forms::InStr(t, "]");
  return {forms::Trim(forms::Left(t, k)), forms::Trim(forms::Mid(t, k + 1))};
}

std::string EntryLine(std::int16_t mode, std::string_view path) {
  if (mode == IndicateCenter) return CenterMark + forms::Trim(path);
  if (mode == IndicateTile) return TileMark + forms::Trim(path);
  return {};
}

}  // namespace app
