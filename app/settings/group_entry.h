// An entry line of the group list: its mode mark followed by the bitmap's path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

struct GroupEntry {
  std::string mark;  // "" when the line holds no "]"
  std::string path;
};

// The trimmed line split after its first "]"; mark and path trimmed.
GroupEntry ParseEntry(std::string_view line);

// The mark of `mode` (display_modes.h), then the trimmed path; "" for a value of no mode.
std::string EntryLine(std::int16_t mode, std::string_view path);

}  // namespace app
