// Brushes and fonts the forms run time shares between its windows.
#pragma once

#include "forms/control.h"
#include "platform/base/win16.h"

namespace forms {

// A solid brush of that colour, kept for the life of the program.
HBRUSH brushFor(COLORREF color);
// A new font for the settings; the caller deletes it.
HFONT createFont(const FontSettings& font);
// Frees every cached brush (tests, after a reset of the system).
void resetGdiCache();

}  // namespace forms
