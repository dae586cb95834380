// Painting of an owner-drawn push bar or option bar.
#pragma once

#include "controls/host/control_interface.h"
#include "platform/user/controls/button.h"

namespace pushbar {

void paintItem(HCTL hctl, const DRAWITEMSTRUCT* item, HWND hwnd);

}  // namespace pushbar
