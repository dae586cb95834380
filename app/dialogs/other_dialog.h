// The other settings dialog as the main window opens it, and the exchange of
// the Other settings with its controls.
#pragma once

namespace app {

// Opens frmOtherSetting modally over the main window, filled from the
// settings; returns when it has closed.
void ShowOtherDialog();

// Settings -> controls, the four names trimmed.
void SettingsToOtherDialog();
// Controls -> settings, the four names trimmed.
void OtherDialogToSettings();

}  // namespace app
