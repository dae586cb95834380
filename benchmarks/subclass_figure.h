// The cost of a message to a window hooked through UVEKSC2 while all 500
// rows of its table are taken, beside the same message to an unhooked window.
#pragma once

#include <string>

namespace bench {

// Prints `rounds` samples of microseconds per message for each window. Does
// not return on success.
int runSubclassFigure(const std::string& driveC, int rounds);

}  // namespace bench
