// The window settings exchanged between the settings record and the windows.
#pragma once

namespace app {

// Main window -> record: the left and top of its restored rectangle in twips.
void CaptureMainPos();
// Main window -> record: its state (minimised whenever EnvWinIconStartup is
// on), the display mode and the check marks of the preview and tool-bar items.
void CaptureMainState();
// Record -> main window.
void ApplyMainPos();
void ApplyMainState();

}  // namespace app
