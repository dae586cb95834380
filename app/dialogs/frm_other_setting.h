// frmOtherSetting, the other settings dialog: the confirmation messages, the
// paint program and the three sounds.
#pragma once

#include "app/dialogs/dialog_form.h"
#include "forms/command_button.h"
#include "forms/text_box.h"
#include "forms/threed.h"

namespace app {

// The controls are public because SettingsToOtherDialog and OtherDialogToSettings read and write
// them directly; the form itself keeps no copy of the settings.
class FrmOtherSetting : public DialogForm {
 public:
  FrmOtherSetting();

  // The references are bound in this order, whatever order the constructor's list has. A container
  // must stay above its contents: fraMessge is created with &pnlOtherSetting, which is not usable
  // until that reference is bound.
  forms::SSPanel& pnlOtherSetting;
  forms::SSFrame& fraMessge;
  forms::SSCheck& chkMsgWPChange;
  forms::SSCheck& chkMsgGroupListDelete;
  forms::SSCheck& chkMsgEnd;
  forms::SSCheck& chkMsgOther;
  forms::SSFrame& fraFileEdit;
  forms::SSPanel& pnlFileEditToolNameField;
  forms::TextBox& txtFileEditToolNameField;
  forms::CommandButton& cmdFileEditToolNameRefer;
  forms::SSFrame& fraSound;
  forms::SSCheck& chkSoundStart;
  forms::SSPanel& pnlSoundStartNameField;
  forms::TextBox& txtSoundStartNameField;
  forms::CommandButton& cmdSoundStartNameRefer;
  forms::SSCheck& chkSoundWPChange;
  forms::SSPanel& pnlSoundWPChangeNameField;
  forms::TextBox& txtSoundWPChangeNameField;
  forms::CommandButton& cmdSoundWPChangeNameRefer;
  forms::SSCheck& chkSoundEnd;
  forms::SSPanel& pnlSoundEndNameField;
  forms::TextBox& txtSoundEndNameField;
  forms::CommandButton& cmdSoundEndNameRefer;
  forms::CommandButton& cmdDecision;
  forms::CommandButton& cmdCancel;
  forms::CommandButton& cmdHelp;

  // Called before the form closes; the override gives the main window its topmost state back.
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;

  // A sound's file field and browse button follow its check box.
  static void enableSound(forms::TextBox& field, forms::CommandButton& browse, bool enabled);

 private:
  // The constructor calls this and wireEvents once each, after the controls exist.
  void declareLayout();
  void wireEvents();
  void decide();
};

FrmOtherSetting& frmOtherSetting();
FrmOtherSetting& LoadFrmOtherSetting();
void DiscardOtherSettingForm();

}  // namespace app
