// The launcher: boots the system, runs the program (or the desktop alone)
// and the script, and ends the system.
#pragma once

#include <string>
#include <vector>

namespace boot {

// `args` without the executable's name. Returns the process's exit code, or
// does not return when a script or the person ends the system.
int runLauncher(const std::vector<std::string>& args);

}  // namespace boot
