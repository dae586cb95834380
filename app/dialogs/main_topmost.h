// The main window's always-on-top state around the program's dialogs.
#pragma once

namespace app {

// Takes the main window out of the topmost state while a dialog is up, when
// the setting keeps it on top; the setting itself stays.
void LiftAlwaysOnTop();

// Sets the main window's topmost state and the check mark of its system-menu
// item 0xEFFF from EnvWinAlwaysForwardIndicate.
void ApplyAlwaysOnTop();

}  // namespace app
