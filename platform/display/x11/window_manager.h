// Whether the host's X display has a window manager that announces itself.
#pragma once

namespace display {

// True when DISPLAY names an X server whose root carries _NET_SUPPORTING_WM_CHECK,
// naming a live window that carries it too (what a running window manager leaves).
// False too when the server does not answer within its bound.
bool windowManagerAnnounced();

}  // namespace display
