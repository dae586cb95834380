// The dialogs as designed: their client areas and the order Tab walks.
#include <string>
#include <vector>

#include "app/dialogs/env_dialog.h"
#include "app/dialogs/file_dialog.h"
#include "app/dialogs/other_dialog.h"
#include "app/dialogs/preview.h"
#include "app/dialogs/tests/dialogs_fixture.h"

namespace app::testing {
namespace {

// Steps queued with then run inside a dialog's modal loop, so a test queues its checks before the
// call that opens the dialog. Each of those steps ends by closing the dialog, or the opening call
// would not return.
class DialogLayout : public DialogsTest {
 protected:
  static SIZE clientSize(const forms::Form& form) {
    RECT r;
    GetClientRect(form.hWnd(), &r);
    return SIZE{static_cast<std::int16_t>(r.right), static_cast<std::int16_t>(r.bottom)};
  }
  static void expectClient(const forms::Form& form, int width, int height) {
    SIZE size = clientSize(form);
    EXPECT_EQ(size.cx, width) << form.name();
    EXPECT_EQ(size.cy, height) << form.name();
  }
  // Names of the controls the focus visits with Tab, from the one focused now.
  static std::vector<std::string> tabWalk(int steps) {
    std::vector<std::string> visited;
    for (int i = 0; i < steps; ++i) {
      forms::Control* focused = forms::Control::fromHwnd(GetFocus());
      // Members of a control array share one name, so the index is added, as in
      // optCaptionTitleIndicate2; a negative index marks a control outside an array. Focus on a
      // window that is no known control is recorded as "?".
      visited.push_back(focused ? focused->name() + (focused->index() >= 0 ? std::to_string(focused->index()) : "")
                                : "?");
      // Pressed after recording, so the first entry is the control that had the focus at the
      // start.
      robot::key("tab");
      robot::runUntilIdle();
    }
    return visited;
  }
};

// A pixel is 15 twips here: the other settings dialog's 9165 by 4200 gives 611 by 280, and the
// preview's 3435 by 3885 gives 229 by 259.
TEST_F(DialogLayout, ClientAreasAreTheDesignedTwipsInPixels) {
  then([] {
    expectClient(frmItemSetting(), 612, 436);
    closeBox(frmItemSetting());
  });
  ShowEnvDialog();
  then([] {
    expectClient(frmOtherSetting(), 611, 280);
    closeBox(frmOtherSetting());
  });
  ShowOtherDialog();
  then([] {
    expectClient(frmFileAccess(), 568, 301);
    closeBox(frmFileAccess());
  });
  ShowOpenListDialog();
  then([] {
    expectClient(frmAbout(), 461, 363);
    closeBox(frmAbout());
  });
  ShowAboutBox();
  // ToggleViewWindow opens the window only while this item is checked. The window is modeless, so
  // its size is checked directly, with no queued step.
  frmMain().menu("mnuIndicateView").Checked = true;
  ToggleViewWindow();
  expectClient(frmView(), 229, 259);
}

TEST_F(DialogLayout, TabWalksTheEnvironmentDialogInItsDesignedOrder) {
  AppSettings.EnvWinStartGroupList = FlagOn;
  AppSettings.EnvWPChangeFixedTime = FlagOn;
  then([] {
    std::vector<std::string> expected = {
        "chkWinIconStartup", "chkWinAlwaysForwardIndicate", "chkWinStartGroupList", "txtWinGroupListNameField",
        "cmdWinGroupListRefer", "chkWPChangeStart", "chkWPChangeFixedTime", "txtWPChangeFixedTimeTimeField"};
    // Tab is expected to visit every option button, not just the chosen one of each group.
    for (int i = 0; i < 3; ++i) expected.push_back("optCaptionTitleIndicate" + std::to_string(i));
    for (int i = 0; i < 7; ++i) expected.push_back("optIconRightClickSetting" + std::to_string(i));
    for (const char* name : {"chkGroupListWPChange", "chkGroupListDelete", "chkFileListWPChange", "chkFileListLoad",
                             "cmdDecision", "cmdCancel", "cmdHelp", "chkWinIconStartup"})
      expected.push_back(name);
    // The list ends with its first name again, so the walk also checks that Tab wraps round: 25
    // controls, 26 entries.
    EXPECT_EQ(tabWalk(static_cast<int>(expected.size())), expected);
    closeBox(frmItemSetting());
  });
  ShowEnvDialog();
}

TEST_F(DialogLayout, TabWalksTheOtherSettingsDialogInItsDesignedOrder) {
  // With a sound off, its name box and browse button are disabled and Tab would pass over them, so
  // all three are switched on to get the full order.
  AppSettings.OtherSoundStart = FlagOn;
  AppSettings.OtherSoundWPChange = FlagOn;
  AppSettings.OtherSoundEnd = FlagOn;
  then([] {
    const std::vector<std::string> expected = {
        "chkMsgWPChange", "chkMsgGroupListDelete", "chkMsgEnd", "chkMsgOther", "txtFileEditToolNameField",
        "cmdFileEditToolNameRefer", "chkSoundStart", "txtSoundStartNameField", "cmdSoundStartNameRefer",
        "chkSoundWPChange", "txtSoundWPChangeNameField", "cmdSoundWPChangeNameRefer", "chkSoundEnd",
        "txtSoundEndNameField", "cmdSoundEndNameRefer", "cmdDecision", "cmdCancel", "cmdHelp", "chkMsgWPChange"};
    // These are the 18 controls with tab positions 0 to 17, then the first one again.
    EXPECT_EQ(tabWalk(static_cast<int>(expected.size())), expected);
    closeBox(frmOtherSetting());
  });
  ShowOtherDialog();
}

TEST_F(DialogLayout, TabWalksTheFileDialogInItsDesignedOrder) {
  then([] {
    // Seven controls take the focus, and the eighth entry is back at the file name.
    EXPECT_EQ(tabWalk(8), (std::vector<std::string>{"txtFileName", "filFiles", "dirDirs", "cmbFileType", "drvDrives",
                                                     "cmdOk", "cmdCancel", "txtFileName"}));
    closeBox(frmFileAccess());
  });
  ShowOpenListDialog();
}

}  // namespace
}  // namespace app::testing
