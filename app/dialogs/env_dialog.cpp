/*
 * Carries the Env settings between the AppSettings record and the controls of frmItemSetting, in
 * both directions, and filters the keys of the minutes field. SettingsToEnvDialog is handed to
 * ShowSettingsDialog as the fill step; EnvDialogToSettings runs when the dialog is confirmed. Both
 * work on the form's present instance and on the shared record in memory, so saving is left to the
 * caller.
 */
#include "app/dialogs/env_dialog.h"

#include <vector>

#include "app/dialogs/frm_item_setting.h"
#include "app/dialogs/setting_fields.h"
#include "app/settings/app_settings.h"
#include "forms/conversions.h"

namespace app {

namespace {

constexpr std::int16_t KeyBackspace = 8;
constexpr double MinutesMax = 999;

// An index outside the group selects nothing, so a stored value with no matching button is
// harmless here, and selectedOption then hands that value back unchanged.
void selectOption(const std::vector<forms::SSOption*>& group, std::int16_t index) {
  if (index >= 0 && index < static_cast<int>(group.size())) group[static_cast<std::size_t>(index)]->Value = true;
}

// The index of the selected button; `current` when none is.
std::int16_t selectedOption(const std::vector<forms::SSOption*>& group, std::int16_t current) {
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i]->Value) return static_cast<std::int16_t>(i);
  return current;
}

}  // namespace

void ShowEnvDialog() { ShowSettingsDialog(LoadFrmItemSetting(), "環境の設定", SettingsToEnvDialog); }

// Option groups go by position: the stored number is the index of the button, 0 for the first.
void SettingsToEnvDialog() {
  FrmItemSetting& d = frmItemSetting();
  const AppSettingsRecord& s = AppSettings;
  d.chkWinIconStartup.Value = isOn(s.EnvWinIconStartup);
  d.chkWinAlwaysForwardIndicate.Value = isOn(s.EnvWinAlwaysForwardIndicate);
  d.chkWinStartGroupList.Value = isOn(s.EnvWinStartGroupList);
  d.txtWinGroupListNameField.Text = s.EnvWinGroupListNameField;
  d.chkWPChangeStart.Value = isOn(s.EnvWPChangeStart);
  d.chkWPChangeFixedTime.Value = isOn(s.EnvWPChangeFixedTime);
  d.txtWPChangeFixedTimeTimeField.Text = forms::Trim(forms::Str(s.EnvWPChangeFixedTimeTimeField));
  selectOption(d.optCaptionTitleIndicate, s.EnvCaptionTitleIndicate);
  selectOption(d.optIconRightClickSetting, s.EnvIconRightClickSetting);
  d.chkGroupListWPChange.Value = isOn(s.EnvGroupListWPChange);
  d.chkGroupListDelete.Value = isOn(s.EnvGroupListDelete);
  d.chkFileListWPChange.Value = isOn(s.EnvFileListWPChange);
  d.chkFileListLoad.Value = isOn(s.EnvFileListLoad);
  d.chkWPEachMonitor.Value = isOn(s.EnvWPEachMonitor);
  d.chkWPMonitorOrientation.Value = isOn(s.EnvWPMonitorOrientation);
  d.chkWPShuffle.Value = isOn(s.EnvWPShuffle);
  // A value that equals the box's start raises no Click, so the fields follow here too.
  d.enableGroupListName(isOn(s.EnvWinStartGroupList));
  d.enableChangeInterval(isOn(s.EnvWPChangeFixedTime));
  d.enableOrientation(isOn(s.EnvWPEachMonitor));
}

// Changes only the record in memory; FrmItemSetting::decide() calls the write to the store
// straight after it.
void EnvDialogToSettings() {
  FrmItemSetting& d = frmItemSetting();
  AppSettingsRecord& s = AppSettings;
  s.EnvWinIconStartup = FlagOf(d.chkWinIconStartup);
  s.EnvWinAlwaysForwardIndicate = FlagOf(d.chkWinAlwaysForwardIndicate);
  s.EnvWinStartGroupList = FlagOf(d.chkWinStartGroupList);
  s.EnvWinGroupListNameField = forms::Trim(d.txtWinGroupListNameField.Text.get());
  s.EnvWPChangeStart = FlagOf(d.chkWPChangeStart);
  s.EnvWPChangeFixedTime = FlagOf(d.chkWPChangeFixedTime);
  s.EnvWPChangeFixedTimeTimeField = forms::CInt(forms::Val(forms::Trim(d.txtWPChangeFixedTimeTimeField.Text.get())));
  s.EnvCaptionTitleIndicate = selectedOption(d.optCaptionTitleIndicate, s.EnvCaptionTitleIndicate);
  s.EnvIconRightClickSetting = selectedOption(d.optIconRightClickSetting, s.EnvIconRightClickSetting);
  s.EnvGroupListWPChange = FlagOf(d.chkGroupListWPChange);
  s.EnvGroupListDelete = FlagOf(d.chkGroupListDelete);
  s.EnvFileListWPChange = FlagOf(d.chkFileListWPChange);
  s.EnvFileListLoad = FlagOf(d.chkFileListLoad);
  s.EnvWPEachMonitor = FlagOf(d.chkWPEachMonitor);
  s.EnvWPMonitorOrientation = FlagOf(d.chkWPMonitorOrientation);
  s.EnvWPShuffle = FlagOf(d.chkWPShuffle);
}

std::int16_t FilterMinutesKey(const forms::TextBox& box, std::int16_t key) {
  if (key >= '0' && key <= '9') {
    std::string text = box.Text;
    int start = box.SelStart, length = box.SelLength;
    // Builds the text as it would stand after the key: what precedes the selection, the digit,
    // then what follows it. Mid counts from 1, hence the + 1. With "12", the caret after the 1 and
    // nothing selected, a 5 gives "1" + "5" + "2" = 152, which passes.
    std::string result = forms::Left(text, start) + static_cast<char>(key) + forms::Mid(text, start + length + 1);
    double minutes = forms::Val(result);
    // A 0 typed into an empty box reads 0 and is refused, as is a fourth digit that turns 999 into
    // 9990.
    return minutes < 1 || minutes > MinutesMax ? 0 : key;
  }
  // These two are let through without measuring the text; only digits are held against the range.
  if (key == '.' || key == KeyBackspace) return key;
  return 0;
}

}  // namespace app
