// The two fields of a "first,second" text, as the settings and group list files hold them.
#pragma once

#include <string>
#include <string_view>

namespace app {

struct CommaFields {
  std::string first;
  std::string second;
};

// `text` with "," appended: the text before the first ",", and the text after
// it up to the next "," ("" when the text held no ","). A text ending in
// half a double-byte character has no "," after it: it is the first field.
CommaFields SplitCommaFields(std::string_view text);

}  // namespace app
