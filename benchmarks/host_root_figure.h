// Figure 7: Tessivo setting the X root of a 1920 x 1080 server of its own,
// beside feh and hsetroot setting the same root to the same picture.
#pragma once

#include <string>

#include "benchmarks/figures.h"

namespace bench {

// Measures and prints the figure's rows; returns 0 when it was measured.
int runHostRootFigure(const RunSettings& settings);

// Inside the measuring process (DISPLAY is the figure's server): ROUNDS timed
// changes, then CHANGES more with the server's pixmaps and this process's
// memory read before and after.
int measureHostRoot(const std::string& driveC, int rounds, int changes);

}  // namespace bench
