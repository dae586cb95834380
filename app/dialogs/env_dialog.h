// The environment settings dialog as the main window opens it, and the
// exchange of the Env settings with its controls.
#pragma once

#include <cstdint>

#include "forms/text_box.h"

namespace app {

// Opens frmItemSetting modally over the main window, filled from the settings;
// returns when it has closed.
void ShowEnvDialog();

// Settings -> controls.
void SettingsToEnvDialog();
// Controls -> settings; the minutes to the nearest whole number, a half to
// the even neighbour; an option group with no button selected keeps its value.
void EnvDialogToSettings();

// The minutes field's key filter: `key` when it may be typed into `box`, 0
// when it is refused. A digit goes through when the text it makes reads 1 to 999.
std::int16_t FilterMinutesKey(const forms::TextBox& box, std::int16_t key);

}  // namespace app
