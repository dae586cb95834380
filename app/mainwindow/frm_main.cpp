#include "app/mainwindow/frm_main.h"

#include <memory>

#include "app/mainwindow/main_window_setup.h"
#include "app/settings/app_constants.h"
#include "app/wallpaper/auto_change.h"
#include "forms/twips.h"
#include "platform/user/windows/window.h"

namespace app {

namespace {

constexpr COLORREF LightGrey = RGB(192, 192, 192);
// Wide enough for the tool bar's eighteen buttons.
constexpr int ClientWidth = 7245;
constexpr int ClientHeight = 5700;
constexpr int AutoChangeInterval = 60000;

// Kept apart from frmMain() so that DiscardMainForm() can empty the holder without first creating
// a form.
std::unique_ptr<FrmMain>& mainForm() {
  static std::unique_ptr<FrmMain> form;
  return form;
}

void place(forms::Control& control, int left, int top, int width, int height) {
  control.Move(left, top, width, height);
}

}  // namespace

FrmMain::FrmMain()
    : forms::Form("frmMain"),
      pnlMain(add<forms::SSPanel>("pnlMain")),
      fraGroupList(add<forms::SSFrame>("fraGroupList", &pnlMain)),
      Timer1(add<forms::Timer>("Timer1", &fraGroupList)),
      pnlGroupListNameField(add<forms::SSPanel>("pnlGroupListNameField", &fraGroupList)),
      lblGroupListNameField(add<forms::Label>("lblGroupListNameField", &pnlGroupListNameField)),
      pnlGroupList(add<forms::SSPanel>("pnlGroupList", &fraGroupList)),
      lstGroupList(add<forms::ListBox>("lstGroupList", &pnlGroupList)),
      fraFileList(add<forms::SSFrame>("fraFileList", &pnlMain)),
      pnlDirLabel(add<forms::SSPanel>("pnlDirLabel", &fraFileList)),
      lstFileList(add<forms::ListBox>("lstFileList", &fraFileList)),
      lstDirList(add<forms::ListBox>("lstDirList", &fraFileList)),
      uvekDragDrop(add<forms::CustomControl>("uvekDragDrop")),
      toolBar(*this) {
  Caption = AppName;
  BackColor = LightGrey;
  BorderStyle = forms::vbFixedSingle;
  MaxButton = false;
  // The designed size: the client area of the layout inside the frame and the menu bar.
  RECT outer{0, 0, static_cast<std::int16_t>(forms::twipsToPixels(ClientWidth)),
             static_cast<std::int16_t>(forms::twipsToPixels(ClientHeight))};
  AdjustWindowRect(&outer, Form::windowSpec().style, TRUE);
  Width = forms::pixelsToTwips(outer.right - outer.left);
  Height = forms::pixelsToTwips(outer.bottom - outer.top);

  place(pnlMain, 0, 510, ClientWidth, 5190);
  pnlMain.BackColor = LightGrey;

  place(fraGroupList, 135, 45, 6975, 2805);
  fraGroupList.Caption = " Group List ";
  fraGroupList.FontName = "Times New Roman";

  Timer1.Interval = AutoChangeInterval;
  Timer1.Enabled = true;
  Timer1.OnTimer = [] { AutoChangeTick(); };

  place(pnlGroupListNameField, 90, 405, 6795, 465);
  pnlGroupListNameField.BackColor = LightGrey;
  place(lblGroupListNameField, 90, 90, 6615, 285);
  lblGroupListNameField.BackColor = LightGrey;

  place(pnlGroupList, 45, 900, 6885, 1860);
  pnlGroupList.BackColor = LightGrey;
  place(lstGroupList, 90, 90, 6705, 1650);
  lstGroupList.FontName = "標準明朝";

  place(fraFileList, 135, 2925, 6975, 2175);
  fraFileList.Caption = " File List ";
  fraFileList.FontName = "Times New Roman";

  place(pnlDirLabel, 135, 405, 6660, 270);
  pnlDirLabel.FontName = "標準明朝";
  place(lstFileList, 90, 720, 3360, 1380);
  lstFileList.Sorted = true;
  place(lstDirList, 3525, 720, 3360, 1380);
  lstDirList.Sorted = true;

  SetUpMainWindow(*this);
}

FrmMain& frmMain() {
  std::unique_ptr<FrmMain>& form = mainForm();
  // The holder is still empty while the constructor runs, so code called from there must use the
  // form it is handed: calling frmMain() would start building another one.
  if (!form) form = std::make_unique<FrmMain>();
  return *form;
}

void DiscardMainForm() { mainForm().reset(); }

}  // namespace app
