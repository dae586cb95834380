/*
 * Builds the environment settings dialog, ties dependent fields to their check boxes and puts
 * confirmed values into effect. The constructor makes the controls, then the option groups, then
 * the layout and last the events, and each stage relies on the one before. The values themselves
 * are moved by SettingsToEnvDialog and EnvDialogToSettings, which reach the form through
 * frmItemSetting(). Confirming stores the settings, refreshes the main caption and the preview and
 * unloads; cancelling only unloads. Either way the unload sets the main window's topmost state
 * again from the settings.
 */
#include "app/dialogs/frm_item_setting.h"

#include "app/dialogs/env_dialog.h"
#include "app/dialogs/file_dialog.h"
#include "app/dialogs/form_slot.h"
#include "app/dialogs/layout.h"
#include "app/dialogs/main_topmost.h"
#include "app/dialogs/preview.h"
#include "app/dialogs/setting_fields.h"
#include "app/settings/app_constants.h"
#include "app/settings/group_list.h"
#include "app/settings/settings_store.h"

namespace app {

namespace {

// The position of a caption is the number kept in EnvIconRightClickSetting, so reordering these
// would give settings already saved another meaning. The count must match the loops up to 7 that
// create and place the buttons.
constexpr const char* RightClickCaptions[] = {
    "前の壁紙を貼り付ける",     "次の壁紙を貼り付ける", "表示方法を切り替える", "壁紙の自動変更を中止する",
    "設定ウインドウを表示する", "Tessivo を終了する",   "使用しない",
};
// Positions 0 to 2 are the values of EnvCaptionTitleIndicate, under the same rule.
constexpr const char* CaptionTitleCaptions[] = {"グループリスト名を表示する", "壁紙ファイル名を表示する", "表示しない"};

}  // namespace

// The panel and frames are declared in the header before the controls inside them, and must stay
// so, because members are initialised in declaration order and the children take their parent's
// address. cmdDecision alone of the buttons has no parent here and sits on the form itself.
FrmItemSetting::FrmItemSetting()
    : DialogForm("frmItemSetting"),
      pnlItemSetting(add<forms::SSPanel>("pnlItemSetting")),
      fraWindow(add<forms::SSFrame>("fraWindow", &pnlItemSetting)),
      chkWinIconStartup(add<forms::SSCheck>("chkWinIconStartup", &fraWindow)),
      chkWinAlwaysForwardIndicate(add<forms::SSCheck>("chkWinAlwaysForwardIndicate", &fraWindow)),
      chkWinStartGroupList(add<forms::SSCheck>("chkWinStartGroupList", &fraWindow)),
      pnlWinGroupListNameField(add<forms::SSPanel>("pnlWinGroupListNameField", &fraWindow)),
      txtWinGroupListNameField(add<forms::TextBox>("txtWinGroupListNameField", &pnlWinGroupListNameField)),
      cmdWinGroupListRefer(add<forms::CommandButton>("cmdWinGroupListRefer", &fraWindow)),
      fraWallPaperChange(add<forms::SSFrame>("fraWallPaperChange", &pnlItemSetting)),
      chkWPChangeStart(add<forms::SSCheck>("chkWPChangeStart", &fraWallPaperChange)),
      chkWPChangeFixedTime(add<forms::SSCheck>("chkWPChangeFixedTime", &fraWallPaperChange)),
      pnlWPChangeFixedTimeTimeField(add<forms::SSPanel>("pnlWPChangeFixedTimeTimeField", &fraWallPaperChange)),
      txtWPChangeFixedTimeTimeField(
          add<forms::TextBox>("txtWPChangeFixedTimeTimeField", &pnlWPChangeFixedTimeTimeField)),
      lblWPChangeFixedTimeTime(add<forms::Label>("lblWPChangeFixedTimeTime", &fraWallPaperChange)),
      fraCaptionTitle(add<forms::SSFrame>("fraCaptionTitle", &pnlItemSetting)),
      fraIconRightClick(add<forms::SSFrame>("fraIconRightClick", &pnlItemSetting)),
      fraGroupListDoubleClick(add<forms::SSFrame>("fraGroupListDoubleClick", &pnlItemSetting)),
      chkGroupListWPChange(add<forms::SSCheck>("chkGroupListWPChange", &fraGroupListDoubleClick)),
      chkGroupListDelete(add<forms::SSCheck>("chkGroupListDelete", &fraGroupListDoubleClick)),
      fraFileListDoubleClick(add<forms::SSFrame>("fraFileListDoubleClick", &pnlItemSetting)),
      chkFileListWPChange(add<forms::SSCheck>("chkFileListWPChange", &fraFileListDoubleClick)),
      chkFileListLoad(add<forms::SSCheck>("chkFileListLoad", &fraFileListDoubleClick)),
      fraMonitor(add<forms::SSFrame>("fraMonitor", &pnlItemSetting)),
      chkWPEachMonitor(add<forms::SSCheck>("chkWPEachMonitor", &fraMonitor)),
      chkWPMonitorOrientation(add<forms::SSCheck>("chkWPMonitorOrientation", &fraMonitor)),
      chkWPShuffle(add<forms::SSCheck>("chkWPShuffle", &fraMonitor)),
      cmdDecision(add<forms::CommandButton>("cmdDecision")),
      cmdCancel(add<forms::CommandButton>("cmdCancel", &pnlItemSetting)),
      cmdHelp(add<forms::CommandButton>("cmdHelp", &pnlItemSetting)) {
  // Buttons are appended in index order, so the place in the vector, the control's index and the
  // stored setting are the same number.
  for (int i = 0; i < 3; ++i)
    optCaptionTitleIndicate.push_back(&add<forms::SSOption>("optCaptionTitleIndicate", &fraCaptionTitle, i));
  for (int i = 0; i < 7; ++i)
    optIconRightClickSetting.push_back(&add<forms::SSOption>("optIconRightClickSetting", &fraIconRightClick, i));
  BorderStyle = forms::vbFixedDouble;
  MinButton = false;
  MaxButton = false;
  BackColor = RGB(192, 192, 192);
  // Needs the border and button properties set above, as they determine the frame added around
  // this client size.
  setClientSize(9180, 6540);
  // Comes after both loops because it indexes the option vectors up to their last button.
  declareLayout();
  wireEvents();
}

// The last argument of the placing helpers numbers the controls from 0 to 27 without a gap,
// running on from frame to frame. A control added in the middle therefore shifts the numbers of
// those after it, including the bases 8 and 11 of the two option loops.
void FrmItemSetting::declareLayout() {
  place(pnlItemSetting, 0, 0, 9150, 6540);

  place(fraWindow, 135, 45, 4380, 2175);
  fraWindow.Caption = "ウインドウの設定 ";
  placeCheck(chkWinIconStartup, "アイコン状態で起動する", 135, 315, 4200, 420, 0);
  placeCheck(chkWinAlwaysForwardIndicate, "つねに手前に表示する", 135, 720, 4200, 420, 1);
  placeCheck(chkWinStartGroupList, "起動時にグループリストを読み込む", 135, 1125, 4200, 420, 2);
  placeField(pnlWinGroupListNameField, txtWinGroupListNameField, 180, 1620, 3165, 465, 2985, SettingTextMax, 3);
  placeButton(cmdWinGroupListRefer, "参照", 3420, 1620, 825, 465, 4);

  place(fraWallPaperChange, 135, 2295, 4380, 1770);
  fraWallPaperChange.Caption = "壁紙の貼り替えの設定";
  placeCheck(chkWPChangeStart, "起動時に次の壁紙を貼り付ける", 135, 360, 4200, 420, 5);
  placeCheck(chkWPChangeFixedTime, "指定された一定時間毎に貼り替える", 135, 765, 4200, 420, 6);
  // The 3 stands where the field above passes SettingTextMax: three characters are enough for 999,
  // the highest value FilterMinutesKey lets a digit make.
  placeField(pnlWPChangeFixedTimeTimeField, txtWPChangeFixedTimeTimeField, 720, 1215, 1095, 465, 915, 3, 7);
  place(lblWPChangeFixedTimeTime, 1890, 1305, 2160, 270);
  lblWPChangeFixedTimeTime.Caption = "分ごとに貼り替える";
  lblWPChangeFixedTimeTime.BackColor = RGB(192, 192, 192);

  place(fraCaptionTitle, 135, 4095, 4380, 1680);
  fraCaptionTitle.Caption = "キャプションタイトルの設定";
  // Rows are 405 twips apart: the third starts at 360 + 810 = 1170 and ends at 1590, inside the
  // frame's height of 1680. Numbers 8 to 10 are used.
  for (int i = 0; i < 3; ++i)
    placeCheck(*optCaptionTitleIndicate[i], CaptionTitleCaptions[i], 135, 360 + 405 * i, 3795, 420, 8 + i);

  place(fraIconRightClick, 4680, 45, 4380, 3255);
  fraIconRightClick.Caption = "アイコン時の右クリックの設定";
  // The seventh row starts at 315 + 2430 = 2745 and ends at 3165, within the frame's 3255; it
  // takes number 17, and the next frame goes on with 18.
  for (int i = 0; i < 7; ++i)
    placeCheck(*optIconRightClickSetting[i], RightClickCaptions[i], 135, 315 + 405 * i, 3795, 420, 11 + i);

  place(fraGroupListDoubleClick, 4680, 3330, 4380, 1230);
  fraGroupListDoubleClick.Caption = "Group List のダブルクリックの設定 ";
  placeCheck(chkGroupListWPChange, "壁紙を貼り付ける", 135, 315, 4200, 420, 18);
  placeCheck(chkGroupListDelete, "グループリストから削除する", 135, 720, 4200, 420, 19);

  place(fraFileListDoubleClick, 4680, 4545, 4380, 1230);
  fraFileListDoubleClick.Caption = "File List のダブルクリックの設定 ";
  placeCheck(chkFileListWPChange, "壁紙を貼り付ける", 135, 315, 4200, 420, 20);
  placeCheck(chkFileListLoad, "グループリストに追加する", 135, 720, 4200, 420, 21);

  // In the band left of the buttons: the dialog keeps its size, and fits a 640 x 480 screen.
  place(fraMonitor, 135, 5805, 4950, 690);
  fraMonitor.Caption = "モニターと順序の設定";
  placeCheck(chkWPEachMonitor, "モニター別の壁紙", 135, 255, 1890, 390, 22);
  placeCheck(chkWPMonitorOrientation, "向きを合わせる", 2070, 255, 1725, 390, 23);
  placeCheck(chkWPShuffle, "順不同", 3840, 255, 990, 390, 24);

  // Positioned relative to the form, unlike the two buttons below, which are relative to the
  // panel. The panel lies at 0, 0, so the three still line up; moving it would separate them.
  placeButton(cmdDecision, "確定", 7830, 5940, 1230, 510, 25);
  cmdDecision.Default = true;
  placeButton(cmdCancel, "ｷｬﾝｾﾙ", 6525, 5940, 1230, 510, 26);
  cmdCancel.Cancel = true;
  // The leftmost button starts at 5220, just clear of the monitor frame, which ends at 135 + 4950
  // = 5085.
  placeButton(cmdHelp, "ﾍﾙﾌﾟ", 5220, 5940, 1230, 510, 27);
}

void FrmItemSetting::wireEvents() {
  cmdDecision.Click = [this] { decide(); };
  cmdCancel.Click = [this] { Unload(); };
  cmdHelp.Click = [] { ShowSettingsHelp(EnvHelpContext); };
  cmdWinGroupListRefer.Click = [this] { browseGroupList(); };
  // These three handlers follow the user's clicks; SettingsToEnvDialog calls the same enable
  // methods directly when it fills the form.
  chkWinStartGroupList.Click = [this](std::int16_t value) { enableGroupListName(value != 0); };
  chkWPChangeFixedTime.Click = [this](std::int16_t value) { enableChangeInterval(value != 0); };
  chkWPEachMonitor.Click = [this](std::int16_t value) { enableOrientation(value != 0); };
  selectAllOnFocus(txtWinGroupListNameField);
  selectAllOnFocus(txtWPChangeFixedTimeTimeField);
  tidyOnLeave(txtWinGroupListNameField);
  // The key arrives by reference, and writing 0 to it discards the keystroke.
  txtWPChangeFixedTimeTimeField.KeyPress = [this](std::int16_t& key) {
    key = FilterMinutesKey(txtWPChangeFixedTimeTimeField, key);
  };
}

// The panel covers the place where this button lies, and the button is not its child, so it has to
// be brought to the front to be seen.
void FrmItemSetting::Form_Load() { cmdDecision.ZOrder(0); }

void FrmItemSetting::enableGroupListName(bool enabled) {
  txtWinGroupListNameField.Enabled = enabled;
  cmdWinGroupListRefer.Enabled = enabled;
}

void FrmItemSetting::enableChangeInterval(bool enabled) {
  txtWPChangeFixedTimeTimeField.Enabled = enabled;
  lblWPChangeFixedTimeTime.Enabled = enabled;
}

// The shape rule only matters while each monitor has its own entry.
void FrmItemSetting::enableOrientation(bool enabled) { chkWPMonitorOrientation.Enabled = enabled; }

// The controls are read first, because what follows works from the settings and not from the form.
// Unload comes last: it leads to ApplyAlwaysOnTop(), which must already find the new
// EnvWinAlwaysForwardIndicate.
void FrmItemSetting::decide() {
  EnvDialogToSettings();
  WriteReportingFailure(WriteEnvSettings);
  UpdateMainCaption();
  UpdatePreview();
  Unload();
}

// A picked file lands in the text box only; the setting changes when decide() reads the box.
void FrmItemSetting::browseGroupList() { ShowFileDialog(FileDlgStartupList); }

// Runs on cancelling too, where the unchanged setting brings back the earlier state. Cancel is
// left alone, so the unload is never held up here.
void FrmItemSetting::Form_QueryUnload(std::int16_t&, std::int16_t) { ApplyAlwaysOnTop(); }

// The conversions in env_dialog.cpp use this to reach the instance that LoadFrmItemSetting()
// loaded.
FrmItemSetting& frmItemSetting() { return FormSlot<FrmItemSetting>::system().get(); }
FrmItemSetting& LoadFrmItemSetting() { return FormSlot<FrmItemSetting>::system().load(); }
void DiscardItemSettingForm() { FormSlot<FrmItemSetting>::system().discard(); }

}  // namespace app
