// Figure 11: photos on the real window at 1920 x 1080, a 12-megapixel and a
// 48-megapixel JPEG centred, Ctrl+N to the new pixels read back from the
// server, beside xwallpaper and hsetroot centring the same file on the same
// root (feh too, where it changes the root at all), and the window's peak
// memory with the 48-megapixel photo.
#pragma once

#include "benchmarks/figures.h"

namespace bench {

// Measures and prints the figure's rows; returns 0 when it was measured.
int runPhotoFigure(const RunSettings& settings);

}  // namespace bench
