// Host folders the launcher looks at or creates.
#pragma once

#include <string>

namespace boot {

bool isDirectory(const std::string& path);
// Creates the folder and every missing one above it (mkdir -p).
bool makeDirectories(const std::string& path);

}  // namespace boot
