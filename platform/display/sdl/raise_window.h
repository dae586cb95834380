// Bringing the window of another process to the front of the host's desktop.
#pragma once

namespace display {

// The X window whose _NET_WM_PID is `pid` is shown, raised and asked to be
// made active. False when there is no X display or no such window.
bool raiseWindowOfProcess(long pid);

}  // namespace display
