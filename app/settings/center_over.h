// Placing a dialog over the window that opens it.
#pragma once

#include "forms/form.h"

namespace app {

// Moves `child` to the centre of `owner`, kept inside the screen; its size stays.
void CenterOver(forms::Form& owner, forms::Form& child);

}  // namespace app
