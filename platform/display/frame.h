// The screen as a person sees it: the screen's pixels, the drag icon and the
// mouse pointer on top.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/surface.h"

namespace display {

// What lies over the screen: compared between frames to know when to show again.
struct Overlay {
  POINT cursorPos;
  bool pointerVisible = false;
  bool pointerIsSystem = true;
  int systemPointer = 0;
  HICON pointerIcon = 0;
  bool dragActive = false;
  HICON dragIcon = 0;
  friend bool operator==(const Overlay&, const Overlay&) = default;
};
Overlay currentOverlay();

// `out` becomes a copy of `screen` with the overlays drawn on it.
void composeFrame(const gdi::Surface& screen, gdi::Surface& out);

// Draws an icon handle's pictures at (x, y): (destination AND mask) XOR colour.
void drawIconOn(gdi::Surface& target, HICON icon, int x, int y);

}  // namespace display
