// Font sizes in points, as forms and dialogs give them, on the 96-dpi screen.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace gdi::fonts {

constexpr int kLogPixels = 96;  // GetDeviceCaps LOGPIXELSX and LOGPIXELSY

// Character height in pixels of a size in points: 9 pt is 12 pixels, 12 pt 16.
int pixelsForPoints(double points);
// The size in points of a character height in pixels.
double pointsForPixels(int pixels);

// A LOGFONT for a face (CP932) at a size in points: lfHeight is the negative
// character height, as a size in points asks for the character, not the cell.
LOGFONT logFontForPoints(std::string_view faceName, double points, bool bold = false, bool italic = false,
                         bool underline = false, bool strikeOut = false);

}  // namespace gdi::fonts
