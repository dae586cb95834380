// An entry line of the group list: its mode mark followed by the bitmap's path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

inline constexpr const char* CenterMark = "[C]";
inline constexpr const char* TileMark = "[T]";

struct GroupEntry {
  std::string mark;  // "" when the line holds no "]"
  std::string path;
};

// The trimmed line split after its first "]"; mark and path trimmed.
GroupEntry ParseEntry(std::string_view line);

// CenterMark or TileMark by `mode`, then the trimmed path; "" for any other mode.
std::string EntryLine(std::int16_t mode, std::string_view path);

}  // namespace app
