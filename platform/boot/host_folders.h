// Host folders the launcher looks at or creates.
#pragma once

#include <string>

namespace boot {

bool isDirectory(const std::string& path);
// Creates the folder and every missing one above it (mkdir -p).
bool makeDirectories(const std::string& path);
// A file of the launcher's settings: $XDG_CONFIG_HOME/tessivo/NAME, or under
// ~/.config; empty when neither is set.
std::string launcherConfigPath(const std::string& name);

}  // namespace boot
