// Starting a registered program as a task.
#pragma once

#include <optional>
#include <string>

namespace boot {

// Puts the program's files that are missing into its directory, runs its
// entry as a new task until it returns, then ends the task.
// Nothing when no program of that module name is registered.
std::optional<int> runProgram(const std::string& module, const std::string& cmdLine);

}  // namespace boot
