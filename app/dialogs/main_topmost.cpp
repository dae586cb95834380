/*
 * Switches the main window between topmost and normal: LiftAlwaysOnTop acts only when the setting
 * is on, and ApplyAlwaysOnTop later restores what the setting asks for.
 */
#include "app/dialogs/main_topmost.h"

#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/system_menu.h"
#include "app/settings/app_settings.h"
#include "platform/user/menus/menu.h"
#include "platform/user/windows/window.h"

namespace app {

void LiftAlwaysOnTop() {
  if (isOn(AppSettings.EnvWinAlwaysForwardIndicate))
    SetWindowPos(frmMain().hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void ApplyAlwaysOnTop() {
  HWND main = frmMain().hWnd();
  HMENU menu = GetSystemMenu(main, FALSE);
  bool onTop = isOn(AppSettings.EnvWinAlwaysForwardIndicate);
  // The zeros are ignored under SWP_NOMOVE and SWP_NOSIZE; only the stacking changes.
  SetWindowPos(main, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  CheckMenuItem(menu, SysCmdAlwaysOnTop, onTop ? MF_CHECKED : MF_UNCHECKED);
}

}  // namespace app
