// Bringing up the system before anything runs: clock, screen, drives,
// Windows directory, the window system's classes.
#pragma once

#include <string>

#include "platform/boot/options.h"

namespace boot {

// Returns an error text, empty on success.
std::string setUpSystem(const Options& options);

}  // namespace boot
