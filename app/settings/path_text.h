// Splitting and joining DOS paths by characters, so that a trail byte 0x5C
// ("ソ", "表") is never taken for a "\".
#pragma once

#include <string>
#include <string_view>

namespace app {

// `directory` and `name` joined by one "\"; none is added when the directory
// already ends with one (the root of a drive).
std::string JoinPath(std::string_view directory, std::string_view name);

// The text after the last "\"; the whole text when it holds none.
std::string FileNamePart(std::string_view path);

}  // namespace app
