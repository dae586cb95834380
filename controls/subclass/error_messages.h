// The library's own failures, each in a message box titled "UVEKSC2.VBX Error".
#pragma once

#include "platform/base/win16.h"

namespace subclass {

enum ErrorMessage { kTableFull, kCannotHook, kInternalFault };

void showError(HWND owner, ErrorMessage which);

}  // namespace subclass
