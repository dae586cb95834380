/*
 * Builds the dialog for the Other settings, lays out its controls and ties their events to
 * actions. ShowOtherDialog loads the form, SettingsToOtherDialog copies AppSettings into the
 * controls, and the dialog then runs modally. The confirm button copies the controls back and
 * writes the settings out; the cancel button closes without copying, so edits live only in the
 * controls until they are confirmed. Either way Form_QueryUnload puts the main window's topmost
 * state back.
 */
#include "app/dialogs/frm_other_setting.h"

#include "app/dialogs/file_dialog.h"
#include "app/dialogs/form_slot.h"
#include "app/dialogs/layout.h"
#include "app/dialogs/main_topmost.h"
#include "app/dialogs/other_dialog.h"
#include "app/dialogs/setting_fields.h"
#include "app/settings/app_constants.h"
#include "app/settings/settings_store.h"

namespace app {

// Each add call creates a control under the parent whose address it is given, so a container has
// to be initialised ahead of what it holds. The member order in the class decides that, not the
// order written here.
FrmOtherSetting::FrmOtherSetting()
    : DialogForm("frmOtherSetting"),
      pnlOtherSetting(add<forms::SSPanel>("pnlOtherSetting")),
      fraMessge(add<forms::SSFrame>("fraMessge", &pnlOtherSetting)),
      chkMsgWPChange(add<forms::SSCheck>("chkMsgWPChange", &fraMessge)),
      chkMsgGroupListDelete(add<forms::SSCheck>("chkMsgGroupListDelete", &fraMessge)),
      chkMsgEnd(add<forms::SSCheck>("chkMsgEnd", &fraMessge)),
      chkMsgOther(add<forms::SSCheck>("chkMsgOther", &fraMessge)),
      fraFileEdit(add<forms::SSFrame>("fraFileEdit", &pnlOtherSetting)),
      pnlFileEditToolNameField(add<forms::SSPanel>("pnlFileEditToolNameField", &fraFileEdit)),
      txtFileEditToolNameField(add<forms::TextBox>("txtFileEditToolNameField", &pnlFileEditToolNameField)),
      cmdFileEditToolNameRefer(add<forms::CommandButton>("cmdFileEditToolNameRefer", &fraFileEdit)),
      fraSound(add<forms::SSFrame>("fraSound", &pnlOtherSetting)),
      chkSoundStart(add<forms::SSCheck>("chkSoundStart", &fraSound)),
      pnlSoundStartNameField(add<forms::SSPanel>("pnlSoundStartNameField", &fraSound)),
      txtSoundStartNameField(add<forms::TextBox>("txtSoundStartNameField", &pnlSoundStartNameField)),
      cmdSoundStartNameRefer(add<forms::CommandButton>("cmdSoundStartNameRefer", &fraSound)),
      chkSoundWPChange(add<forms::SSCheck>("chkSoundWPChange", &fraSound)),
      pnlSoundWPChangeNameField(add<forms::SSPanel>("pnlSoundWPChangeNameField", &fraSound)),
      txtSoundWPChangeNameField(add<forms::TextBox>("txtSoundWPChangeNameField", &pnlSoundWPChangeNameField)),
      cmdSoundWPChangeNameRefer(add<forms::CommandButton>("cmdSoundWPChangeNameRefer", &fraSound)),
      chkSoundEnd(add<forms::SSCheck>("chkSoundEnd", &fraSound)),
      pnlSoundEndNameField(add<forms::SSPanel>("pnlSoundEndNameField", &fraSound)),
      txtSoundEndNameField(add<forms::TextBox>("txtSoundEndNameField", &pnlSoundEndNameField)),
      cmdSoundEndNameRefer(add<forms::CommandButton>("cmdSoundEndNameRefer", &fraSound)),
      cmdDecision(add<forms::CommandButton>("cmdDecision", &pnlOtherSetting)),
      cmdCancel(add<forms::CommandButton>("cmdCancel", &pnlOtherSetting)),
      cmdHelp(add<forms::CommandButton>("cmdHelp", &pnlOtherSetting)) {
  BorderStyle = forms::vbFixedDouble;
  MinButton = false;
  MaxButton = false;
  BackColor = RGB(192, 192, 192);
  setClientSize(9165, 4200);
  declareLayout();
  wireEvents();
}

// Positions count from the containing frame or panel. The last number given to the check, field
// and button helpers is the tab position, one run from 0 to 17 across all frames; a control put in
// between means renumbering those after it.
void FrmOtherSetting::declareLayout() {
  place(pnlOtherSetting, 0, 0, 9150, 4200);

  place(fraMessge, 135, 45, 4425, 2265);
  fraMessge.Caption = "確認メッセージの有無を設定";
  placeCheck(chkMsgWPChange, "壁紙の貼り替え", 135, 360, 4155, 465, 0);
  placeCheck(chkMsgGroupListDelete, "グループリストから壁紙を削除する", 135, 810, 4155, 465, 1);
  placeCheck(chkMsgEnd, "Tessivo を終了する", 135, 1260, 4155, 465, 2);
  placeCheck(chkMsgOther, "その他のメッセージ", 135, 1710, 4155, 465, 3);

  place(fraFileEdit, 135, 2385, 4425, 1050);
  fraFileEdit.Caption = "壁紙の編集に使用するﾍﾟｲﾝﾄﾂｰﾙ";
  // The box width is the panel width less the 90 twip inset on both sides: 3120 - 180 = 2940. The
  // start sound's panel is 3165 wide, which gives 2985.
  placeField(pnlFileEditToolNameField, txtFileEditToolNameField, 180, 405, 3120, 465, 2940, SettingTextMax, 4);
  placeButton(cmdFileEditToolNameRefer, "参照", 3420, 405, 825, 465, 5);

  place(fraSound, 4680, 45, 4380, 3390);
  fraSound.Caption = "サウンドの設定";
  placeCheck(chkSoundStart, "起動時のサウンド", 135, 360, 3210, 420, 6);
  placeField(pnlSoundStartNameField, txtSoundStartNameField, 180, 855, 3165, 465, 2985, SettingTextMax, 7);
  placeButton(cmdSoundStartNameRefer, "参照", 3420, 855, 825, 465, 8);
  placeCheck(chkSoundWPChange, "壁紙貼り替え時のサウンド", 135, 1305, 3210, 420, 9);
  placeField(pnlSoundWPChangeNameField, txtSoundWPChangeNameField, 180, 1755, 3120, 465, 2940, SettingTextMax, 10);
  placeButton(cmdSoundWPChangeNameRefer, "参照", 3420, 1755, 825, 465, 11);
  placeCheck(chkSoundEnd, "終了時のサウンド", 135, 2205, 3210, 420, 12);
  placeField(pnlSoundEndNameField, txtSoundEndNameField, 180, 2655, 3120, 465, 2940, SettingTextMax, 13);
  placeButton(cmdSoundEndNameRefer, "参照", 3420, 2655, 825, 465, 14);

  placeButton(cmdDecision, "確定", 7830, 3600, 1230, 510, 15);
  // Enter presses the default button, and Escape the one whose Cancel property is set.
  cmdDecision.Default = true;
  placeButton(cmdCancel, "ｷｬﾝｾﾙ", 6525, 3600, 1230, 510, 16);
  cmdCancel.Cancel = true;
  placeButton(cmdHelp, "ﾍﾙﾌﾟ", 5220, 3600, 1230, 510, 17);
}

void FrmOtherSetting::wireEvents() {
  cmdDecision.Click = [this] { decide(); };
  cmdCancel.Click = [this] { Unload(); };
  cmdHelp.Click = [] { ShowSettingsHelp(OtherHelpContext); };
  cmdFileEditToolNameRefer.Click = [] { ShowFileDialog(FileDlgPaintTool); };
  cmdSoundStartNameRefer.Click = [] { ShowFileDialog(FileDlgStartSound); };
  cmdSoundWPChangeNameRefer.Click = [] { ShowFileDialog(FileDlgChangeSound); };
  cmdSoundEndNameRefer.Click = [] { ShowFileDialog(FileDlgEndSound); };
  // Runs for a change of value made by SettingsToOtherDialog too, not just for a mouse click.
  chkSoundStart.Click = [this](std::int16_t value) {
    enableSound(txtSoundStartNameField, cmdSoundStartNameRefer, value != 0);
  };
  chkSoundWPChange.Click = [this](std::int16_t value) {
    enableSound(txtSoundWPChangeNameField, cmdSoundWPChangeNameRefer, value != 0);
  };
  chkSoundEnd.Click = [this](std::int16_t value) {
    enableSound(txtSoundEndNameField, cmdSoundEndNameRefer, value != 0);
  };
  for (forms::TextBox* box :
       {&txtFileEditToolNameField, &txtSoundStartNameField, &txtSoundWPChangeNameField, &txtSoundEndNameField}) {
    selectAllOnFocus(*box);
    tidyOnLeave(*box);
  }
}

// Only switches the two controls: the name stays in the box, and OtherDialogToSettings still saves
// it, so it is there when the sound is turned on again.
void FrmOtherSetting::enableSound(forms::TextBox& field, forms::CommandButton& browse, bool enabled) {
  field.Enabled = enabled;
  browse.Enabled = enabled;
}

// WriteOtherSettings is handed no dialog data, so the controls are copied into AppSettings before
// it runs. The outcome of the write is not looked at here: the form closes next, and AppSettings
// keeps the new values.
void FrmOtherSetting::decide() {
  OtherDialogToSettings();
  WriteReportingFailure(WriteOtherSettings);
  Unload();
}

// Runs for the buttons and the close box alike, and undoes the LiftAlwaysOnTop of
// ShowSettingsDialog. The cancel argument is left alone, so the close goes ahead.
void FrmOtherSetting::Form_QueryUnload(std::int16_t&, std::int16_t) { ApplyAlwaysOnTop(); }

// One slot serves these functions, so the form that LoadFrmOtherSetting hands to
// ShowSettingsDialog is the one SettingsToOtherDialog finds through frmOtherSetting.
FrmOtherSetting& frmOtherSetting() { return FormSlot<FrmOtherSetting>::system().get(); }
FrmOtherSetting& LoadFrmOtherSetting() { return FormSlot<FrmOtherSetting>::system().load(); }
void DiscardOtherSettingForm() { FormSlot<FrmOtherSetting>::system().discard(); }

}  // namespace app
