// The main window's menus, icons, drag pictures, subclass hook and the wiring
// of its controls' events to the commands; run by frmMain's constructor.
#pragma once

namespace app {

class FrmMain;

void SetUpMainWindow(FrmMain& form);

}  // namespace app
