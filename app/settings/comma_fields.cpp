#include "app/settings/comma_fields.h"

#include "forms/conversions.h"

namespace app {

CommaFields SplitCommaFields(std::string_view text) {
  std::string t = std::string(text) + ",";
  int comma = forms::InStr(t, ",");
  // A text ending in half a character takes the appended "," for its trail byte.
  if (comma == 0) return {std::string(text), ""};
  std::string rest = forms::Mid(t, comma + 1);
  int next = forms::InStr(rest, ",");
  return {forms::Left(t, comma - 1), next == 0 ? rest : forms::Left(rest, next - 1)};
}

}  // namespace app
