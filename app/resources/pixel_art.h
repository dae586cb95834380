// The program's pictures are drawn from character maps in the sixteen
// colours of the display: one character a pixel, one string a row.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"

namespace app::art {

// The sixteen colours by their map characters:
//   k black  r maroon  g green  y olive  b navy  m purple  c teal  s silver
//   d grey   R red     G lime   Y yellow B blue  M fuchsia C aqua  w white
// Any other character (by convention '.') leaves the pixel as it was.
bool isColourKey(char key);
std::uint32_t colourOf(char key);

// Draws the map with its top-left corner at (x, y); rows shorter than others
// leave the rest of their line alone.
void stamp(gdi::Surface& surface, int x, int y, const std::vector<const char*>& rows);

// Marks the pixels the map draws as opaque (black) in an icon mask, whose
// white pixels let the background show through.
void stampMask(gdi::Surface& mask, int x, int y, const std::vector<const char*>& rows);

void fillRect(gdi::Surface& surface, int left, int top, int right, int bottom, std::uint32_t colour);

}  // namespace app::art
