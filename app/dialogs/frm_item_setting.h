// frmItemSetting, the environment settings dialog: how the main window
// starts, the start-up group list, the timed change, the caption, the double
// clicks in the two lists, the right click on the icon, and the monitors and
// the shuffled order.
#pragma once

#include <vector>

#include "app/dialogs/dialog_form.h"
#include "forms/command_button.h"
#include "forms/label.h"
#include "forms/text_box.h"
#include "forms/threed.h"

namespace app {

class FrmItemSetting : public DialogForm {
 public:
  FrmItemSetting();

  forms::SSPanel& pnlItemSetting;
  forms::SSFrame& fraWindow;
  forms::SSCheck& chkWinIconStartup;
  forms::SSCheck& chkWinAlwaysForwardIndicate;
  forms::SSCheck& chkWinStartGroupList;
  forms::SSPanel& pnlWinGroupListNameField;
  forms::TextBox& txtWinGroupListNameField;
  forms::CommandButton& cmdWinGroupListRefer;
  forms::SSFrame& fraWallPaperChange;
  forms::SSCheck& chkWPChangeStart;
  forms::SSCheck& chkWPChangeFixedTime;
  forms::SSPanel& pnlWPChangeFixedTimeTimeField;
  forms::TextBox& txtWPChangeFixedTimeTimeField;
  forms::Label& lblWPChangeFixedTimeTime;
  forms::SSFrame& fraCaptionTitle;
  std::vector<forms::SSOption*> optCaptionTitleIndicate;
  forms::SSFrame& fraIconRightClick;
  std::vector<forms::SSOption*> optIconRightClickSetting;
  forms::SSFrame& fraGroupListDoubleClick;
  forms::SSCheck& chkGroupListWPChange;
  forms::SSCheck& chkGroupListDelete;
  forms::SSFrame& fraFileListDoubleClick;
  forms::SSCheck& chkFileListWPChange;
  forms::SSCheck& chkFileListLoad;
  forms::SSFrame& fraMonitor;
  forms::SSCheck& chkWPEachMonitor;
  forms::SSCheck& chkWPMonitorOrientation;
  forms::SSCheck& chkWPShuffle;
  forms::CommandButton& cmdDecision;
  forms::CommandButton& cmdCancel;
  forms::CommandButton& cmdHelp;

  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;

  // The fields that follow their check box: enabled exactly while it is ticked.
  void enableGroupListName(bool enabled);
  void enableChangeInterval(bool enabled);
  void enableOrientation(bool enabled);

 private:
  void declareLayout();
  void wireEvents();
  void decide();
  void browseGroupList();
};

FrmItemSetting& frmItemSetting();
FrmItemSetting& LoadFrmItemSetting();
void DiscardItemSettingForm();

}  // namespace app
