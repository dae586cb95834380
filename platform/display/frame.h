// The screen as a person sees it: the screen's pixels with the mouse pointer
// on top. A control being dragged shows its drag icon as the pointer.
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
  friend bool operator==(const Overlay&, const Overlay&) = default;
};
Overlay currentOverlay();

// The screen rectangle the pointer covers now, clipped to `screen`; empty when hidden.
RECT pointerArea(const gdi::Surface& screen);

// `out` becomes a copy of the part `area` of `screen` (its top-left at
// out's 0, 0) with the pointer drawn on it.
void composeArea(const gdi::Surface& screen, const RECT& area, gdi::Surface& out);
// The same for the whole screen.
void composeFrame(const gdi::Surface& screen, gdi::Surface& out);

}  // namespace display
