// Icons.
#pragma once

#include "platform/base/win16.h"

// Mask first, then colour, at (x, y), clipped like any drawing.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DestroyIcon(HICON icon);
