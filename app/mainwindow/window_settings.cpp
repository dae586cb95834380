/*
 * Carries the main window's position, state, display mode and two menu check marks between the
 * window and AppSettings. The Capture functions fill the record from the window and the Apply
 * functions set the window from the record. Positions are kept in twips, so only capturing has to
 * convert.
 */
#include "app/mainwindow/window_settings.h"

#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/main_commands.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_settings.h"
#include "forms/program.h"
#include "platform/user/windows/window.h"

namespace app {

namespace {

constexpr UINT PlacementLength = 22;

std::int16_t flagOf(bool checked) { return checked ? FlagOn : FlagOff; }

}  // namespace

void CaptureMainPos() {
  WINDOWPLACEMENT placement{};
  // The call needs the length filled in beforehand. It gives the restored rectangle even while the
  // window is minimised or maximised, when the current position would be the wrong one to keep.
  placement.length = PlacementLength;
  GetWindowPlacement(frmMain().hWnd(), &placement);
  // The placement is in pixels: a left of 100 at 15 twips a pixel is stored as 1500.
  AppSettings.MainPosX = placement.rcNormalPosition.left * forms::Screen().TwipsPerPixelX();
  AppSettings.MainPosY = placement.rcNormalPosition.top * forms::Screen().TwipsPerPixelY();
}

void CaptureMainState() {
  FrmMain& f = frmMain();
  AppSettings.MainWindowState = isOn(AppSettings.EnvWinIconStartup) ? static_cast<std::int16_t>(forms::vbMinimized)
                                                                    : static_cast<std::int16_t>(f.WindowState.get());
  AppSettings.MainIndicateType = CheckedIndicateType();
  AppSettings.MnuViewShow = flagOf(f.menu("mnuIndicateView").Checked);
  AppSettings.MnuToolBer = flagOf(f.menu("mnuSettingToolBar").Checked);
}

void ApplyMainPos() {
  FrmMain& f = frmMain();
  f.Left = static_cast<int>(AppSettings.MainPosX);
  f.Top = static_cast<int>(AppSettings.MainPosY);
}

void ApplyMainState() {
  FrmMain& f = frmMain();
  f.WindowState = AppSettings.MainWindowState;
  ShowIndicateType(AppSettings.MainIndicateType);
  f.menu("mnuIndicateView").Checked = isOn(AppSettings.MnuViewShow);
  f.menu("mnuSettingToolBar").Checked = isOn(AppSettings.MnuToolBer);
}

}  // namespace app
