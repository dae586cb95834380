// Bringing the window of another process to the front of the host's desktop.
#pragma once

namespace display {

// The X window whose _NET_WM_PID is `pid` is shown, raised and asked to be
// made active. False when there is no X display, no such window, or the server
// did not answer within its bound.
bool raiseWindowOfProcess(long pid);

}  // namespace display
