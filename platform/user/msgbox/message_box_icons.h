// The four pictures of the message boxes (stop, question, exclamation,
// information), drawn by the system itself as 32 x 32 icons.
#pragma once

#include "platform/base/win16.h"

namespace user {

// `iconStyle` is the MB_ICON* bits of the style; 0 when it names no icon.
// The caller destroys the icon (DestroyIcon).
HICON createMessageBoxIcon(UINT iconStyle);

}  // namespace user
