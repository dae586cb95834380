// The control procedure of the push bar and option bar, and the two actions
// it shares with the pop-up caption.
#pragma once

#include "controls/host/control_interface.h"

extern "C" __attribute__((visibility("default"))) LONG PUSHCTLPROC(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp,
                                                                   LPARAM lp);

namespace pushbar {

// Fires Click with the window's text (at most 199 bytes) as a host string.
void raiseClick(HCTL hctl, HWND hwnd);
// Option bar: sets Value to 0 on every other option bar of the container.
void clearGroup(HCTL hctl);

}  // namespace pushbar
