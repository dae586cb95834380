/*
 * Carries the Other settings between AppSettings and the dialog's controls. Opening the dialog
 * copies settings to controls, and its confirm button calls the copy back; the controls do not
 * touch AppSettings in between, so cancelling needs no undo. A new setting needs a line in both
 * directions, or the dialog would fail to show it or to save it.
 */
#include "app/dialogs/other_dialog.h"

#include "app/dialogs/frm_other_setting.h"
#include "app/dialogs/setting_fields.h"
#include "app/settings/app_settings.h"
#include "forms/conversions.h"

namespace app {

// The form is loaded as the argument, before ShowSettingsDialog calls the fill function, which
// then finds it through frmOtherSetting.
void ShowOtherDialog() { ShowSettingsDialog(LoadFrmOtherSetting(), "その他の設定", SettingsToOtherDialog); }

void SettingsToOtherDialog() {
  FrmOtherSetting& d = frmOtherSetting();
  const AppSettingsRecord& s = AppSettings;
  d.chkSoundStart.Value = isOn(s.OtherSoundStart);
  d.txtSoundStartNameField.Text = forms::Trim(s.OtherSoundStartNameField);
  d.chkSoundWPChange.Value = isOn(s.OtherSoundWPChange);
  d.txtSoundWPChangeNameField.Text = forms::Trim(s.OtherSoundWPChangeNameField);
  d.chkSoundEnd.Value = isOn(s.OtherSoundEnd);
  d.txtSoundEndNameField.Text = forms::Trim(s.OtherSoundEndNameField);
  d.chkMsgWPChange.Value = isOn(s.OtherMsgWPChange);
  d.chkMsgGroupListDelete.Value = isOn(s.OtherMsgGroupListDelete);
  d.chkMsgEnd.Value = isOn(s.OtherMsgEnd);
  d.chkMsgOther.Value = isOn(s.OtherMsgOther);
  d.txtFileEditToolNameField.Text = forms::Trim(s.OtherFileEditToolNameField);
  // A value that equals the box's start raises no Click, so the fields follow here too.
  FrmOtherSetting::enableSound(d.txtSoundStartNameField, d.cmdSoundStartNameRefer, isOn(s.OtherSoundStart));
  FrmOtherSetting::enableSound(d.txtSoundWPChangeNameField, d.cmdSoundWPChangeNameRefer, isOn(s.OtherSoundWPChange));
  FrmOtherSetting::enableSound(d.txtSoundEndNameField, d.cmdSoundEndNameRefer, isOn(s.OtherSoundEnd));
}

// Changes only the settings in memory; decide has them written out afterwards. The names of
// switched-off sounds are copied as well.
void OtherDialogToSettings() {
  FrmOtherSetting& d = frmOtherSetting();
  AppSettingsRecord& s = AppSettings;
  s.OtherSoundStart = FlagOf(d.chkSoundStart);
  // Trimmed here too, because tidyOnLeave acts only when a box loses the focus.
  s.OtherSoundStartNameField = forms::Trim(d.txtSoundStartNameField.Text.get());
  s.OtherSoundWPChange = FlagOf(d.chkSoundWPChange);
  s.OtherSoundWPChangeNameField = forms::Trim(d.txtSoundWPChangeNameField.Text.get());
  s.OtherSoundEnd = FlagOf(d.chkSoundEnd);
  s.OtherSoundEndNameField = forms::Trim(d.txtSoundEndNameField.Text.get());
  s.OtherMsgWPChange = FlagOf(d.chkMsgWPChange);
  s.OtherMsgGroupListDelete = FlagOf(d.chkMsgGroupListDelete);
  s.OtherMsgEnd = FlagOf(d.chkMsgEnd);
  s.OtherMsgOther = FlagOf(d.chkMsgOther);
  s.OtherFileEditToolNameField = forms::Trim(d.txtFileEditToolNameField.Text.get());
}

}  // namespace app
