// What the host shows of the system's windows when each top-level window is a host window.
#pragma once

#include <string>
#include <vector>

#include "platform/base/win16.h"

namespace display {

struct MirroredWindow {
  HWND hwnd = 0;
  RECT area;           // on the system's screen, an icon's title included
  bool popUp = false;  // a menu, a drop-down, a tip: no frame of its own, never managed by the host
  bool above = false;  // always on top
  HWND owner = 0;      // the top-level window it belongs to (for a modal one nobody owns, the
                       // frontmost window it disabled), 0 for none
  std::string title;   // the system's text (CP932)
  friend bool operator==(const MirroredWindow&, const MirroredWindow&) = default;
};

// The visible top-level windows of the system with an area, frontmost first.
std::vector<MirroredWindow> mirroredWindows();

}  // namespace display
