// What the two settings dialogs share: how their check boxes, text fields and
// buttons are laid out, how their text fields behave, and their help.
#pragma once

#include <cstdint>

#include "forms/command_button.h"
#include "forms/form.h"
#include "forms/text_box.h"
#include "forms/threed.h"

namespace app {

inline constexpr int EnvHelpContext = 5016;
inline constexpr int OtherHelpContext = 5017;

// A check box or option button with its caption and tab position.
void placeCheck(forms::SSButton& box, const char* caption, int left, int top, int width, int height, int tab);
// A text field in its own 3D panel: the box sits 90 twips inside, 285 high.
void placeField(forms::SSPanel& panel, forms::TextBox& box, int left, int top, int width, int height, int boxWidth,
                int maxLength, int tab);
void placeButton(forms::CommandButton& button, const char* caption, int left, int top, int width, int height, int tab);

// Selects the whole text when the box takes the focus.
void selectAllOnFocus(forms::TextBox& box);
// Trims the text and puts it in lower case when the box loses the focus.
void tidyOnLeave(forms::TextBox& box);

// True (-1) or False (0) as the settings hold a check box.
std::int16_t FlagOf(const forms::SSCheck& box);

// The opening both settings dialogs share, with the hourglass meanwhile:
// caption, centred over the main window, filled by `fill`, the main window
// out of the topmost state; then modal until it closes.
void ShowSettingsDialog(forms::Form& dialog, const char* caption, void (*fill)());

// The help file's topic for a dialog, over the main window.
void ShowSettingsHelp(int context);

}  // namespace app
