// The dialogs as designed: their client areas and the order Tab walks.
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/env_dialog.h"
#include "app/dialogs/file_dialog.h"
#include "app/dialogs/other_dialog.h"
#include "app/dialogs/preview.h"
#include "app/dialogs/tests/dialogs_fixture.h"
#include "forms/combo_box.h"
#include "forms/command_button.h"
#include "forms/label.h"
#include "forms/threed.h"
#include "platform/user/controls/classic_paint.h"

namespace app::testing {
namespace {

// Opens each dialog for real and measures it or walks it from a queued step. The step must also
// close the dialog, because the Show call that runs it returns only then.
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
  // The controls of `form` whose text does not fit them, each with the widths of its text
  // and of the room it has, in pixels (a scale shows both alike).
  static std::vector<std::string> clippedTexts(const forms::Form& form) {
    std::vector<std::string> clipped;
    // Walks the control tree depth first, children before their parent, so the texts inside panels
    // and frames are measured as well as those directly on the form.
    std::function<void(const forms::Control&)> visit = [&](const forms::Control& c) {
      for (const forms::Control* child : c.children()) visit(*child);
      HWND h = c.hWnd();
      // Controls without a window or not visible are not measured; their children have already
      // been visited by this point.
      if (!h || !IsWindowVisible(h)) return;
      RECT client;
      GetClientRect(h, &client);
      HDC dc = GetDC(h);
      // The text is measured in the control's own font, or in the system font when it has none,
      // since widths taken in another font would say nothing about the fit.
      HGDIOBJ old = SelectObject(dc, c.font() ? c.font() : GetStockObject(SYSTEM_FONT));
      auto width = [dc](const std::string& t) { return user::paint::prefixedExtent(dc, t).cx; };
      auto check = [&](const std::string& text, int room) {
        if (!text.empty() && width(text) > room)
          clipped.push_back(c.name() + " \"" + text::toUtf8(text) + "\" " + std::to_string(width(text)) + " > " +
                            std::to_string(room));
      };
      const std::string caption = c.Caption.get();
      if (auto* panel = dynamic_cast<const forms::SSPanel*>(&c)) {
        // A bevel takes up room only when it is switched on, and bevels and border count on both
        // sides. With one bevel 1 pixel wide and a border of 3, the room is the client width less
        // 2 * (1 + 3) + 2 = 10 pixels.
        int bevels = (panel->BevelOuter.get() ? panel->BevelWidth.get() : 0) +
                     (panel->BevelInner.get() ? panel->BevelWidth.get() : 0);
        check(caption, client.right - 2 * (bevels + panel->BorderWidth.get()) - 2);
      } else if (dynamic_cast<const forms::SSFrame*>(&c)) {
        check(caption, client.right - 12);  // the caption stands in a gap of the line, 8 pixels in
      } else if (dynamic_cast<const forms::SSButton*>(&c)) {
        check(caption, client.right - 18);  // beside its 13-pixel box
      } else if (dynamic_cast<const forms::CommandButton*>(&c)) {
        check(caption, client.right - 4);
      } else if (dynamic_cast<const forms::DriveListBox*>(&c)) {
        // The drives are the user's.
      } else if (auto* combo = dynamic_cast<const forms::ComboBox*>(&c)) {
        // Every item is checked, not just the selected one, against the width left beside the
        // drop-down button, which is taken to be as wide as a vertical scroll bar.
        for (int i = 0; i < combo->ListCount.get(); ++i)
          check(combo->List(i), client.right - GetSystemMetrics(SM_CXVSCROLL) - 4);
      } else if (dynamic_cast<const forms::Label*>(&c)) {
        // With DT_CALCRECT nothing is drawn: the rectangle is resized to the wrapped text. It
        // grows downwards as lines are added and sideways only when a single word is wider than
        // the label, so both edges have to be compared.
        RECT r = client;
        DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CALCRECT | DT_WORDBREAK);
        if (r.right > client.right || r.bottom > client.bottom)
          clipped.push_back(c.name() + " \"" + text::toUtf8(caption) + "\" needs " + std::to_string(r.right) + "x" +
                            std::to_string(r.bottom));
      }
      // The control's font is deselected before the device context is released, leaving the
      // context as it was obtained.
      SelectObject(dc, old);
      ReleaseDC(h, dc);
    };
    visit(form);
    return clipped;
  }

  // Names of the controls the focus visits with Tab, from the one focused now.
  static std::vector<std::string> tabWalk(int steps) {
    // Each name is recorded before Tab is pressed, so the first is the control focused on opening.
    // A member of a control array gets its index appended, as in optCaptionTitleIndicate0, and a
    // window that belongs to no control shows as "?".
    std::vector<std::string> visited;
    for (int i = 0; i < steps; ++i) {
      forms::Control* focused = forms::Control::fromHwnd(GetFocus());
      visited.push_back(focused ? focused->name() + (focused->index() >= 0 ? std::to_string(focused->index()) : "")
                                : "?");
      robot::key("tab");
      robot::runUntilIdle();
    }
    return visited;
  }
};

TEST_F(DialogLayout, ClientAreasAreTheDesignedTwipsInPixels) {
  // One step is queued just before each opening, so every modal loop finds exactly the step meant
  // for it.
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
    expectClient(frmFileAccess(), 588, 301);
    closeBox(frmFileAccess());
  });
  ShowOpenListDialog();
  then([] {
    expectClient(frmAbout(), 461, 363);
    closeBox(frmAbout());
  });
  ShowAboutBox();
  // The preview is modeless: ToggleViewWindow returns with the window open, so it is measured
  // directly, without a queued step. The menu item has to be ticked first, since the toggle reads
  // it to choose between showing and closing.
  frmMain().menu("mnuIndicateView").Checked = true;
  ToggleViewWindow();
  expectClient(frmView(), 229, 259);
}

// Every text of every dialog fits its control: captions, labels and the file types of
// each purpose of the file dialog.
TEST_F(DialogLayout, EveryTextFitsItsControl) {
  using Clipped = std::vector<std::string>;
  then([] {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print each
    // clipped text with its width and its room.
    EXPECT_EQ(clippedTexts(frmItemSetting()), Clipped{});
    closeBox(frmItemSetting());
  });
  ShowEnvDialog();
  then([] {
    EXPECT_EQ(clippedTexts(frmOtherSetting()), Clipped{});
    closeBox(frmOtherSetting());
  });
  ShowOtherDialog();
  // The dialog is opened once for each purpose, because the purpose decides the texts it shows.
  for (std::int16_t mode : {FileDlgOpenList, FileDlgSaveList, FileDlgStartupList, FileDlgStartSound, FileDlgChangeSound,
                            FileDlgEndSound, FileDlgPaintTool}) {
    then([mode] {
      EXPECT_EQ(clippedTexts(frmFileAccess()), Clipped{}) << mode;
      closeBox(frmFileAccess());
    });
    ShowFileDialog(mode);
  }
  then([] {
    EXPECT_EQ(clippedTexts(frmAbout()), Clipped{});
    closeBox(frmAbout());
  });
  ShowAboutBox();
  frmMain().menu("mnuIndicateView").Checked = true;
  ToggleViewWindow();
  EXPECT_EQ(clippedTexts(frmView()), Clipped{});
}

TEST_F(DialogLayout, TabWalksTheEnvironmentDialogInItsDesignedOrder) {
  // These three flags enable the fields that depend on them. Tab passes over disabled controls, so
  // with a flag off its fields would be missing from the walk.
  AppSettings.EnvWinStartGroupList = FlagOn;
  AppSettings.EnvWPChangeFixedTime = FlagOn;
  AppSettings.EnvWPEachMonitor = FlagOn;
  then([] {
    std::vector<std::string> expected = {"chkWinIconStartup",    "chkWinAlwaysForwardIndicate",
                                         "chkWinStartGroupList", "txtWinGroupListNameField",
                                         "cmdWinGroupListRefer", "chkWPChangeStart",
                                         "chkWPChangeFixedTime", "txtWPChangeFixedTimeTimeField"};
    // Every option button is a stop of its own here, three for the caption and seven for the right
    // click, rather than one stop for each group.
    for (int i = 0; i < 3; ++i) expected.push_back("optCaptionTitleIndicate" + std::to_string(i));
    for (int i = 0; i < 7; ++i) expected.push_back("optIconRightClickSetting" + std::to_string(i));
    for (const char* name :
         {"chkGroupListWPChange", "chkGroupListDelete", "chkFileListWPChange", "chkFileListLoad", "chkWPEachMonitor",
          "chkWPMonitorOrientation", "chkWPShuffle", "cmdDecision", "cmdCancel", "cmdHelp", "chkWinIconStartup"})
      expected.push_back(name);
    // The list holds 8 + 3 + 7 + 11 = 29 names for 28 stops. The last repeats the first, which
    // proves that Tab comes round to the start and that no stop was left out.
    EXPECT_EQ(tabWalk(static_cast<int>(expected.size())), expected);
    closeBox(frmItemSetting());
  });
  ShowEnvDialog();
}

TEST_F(DialogLayout, TabWalksTheOtherSettingsDialogInItsDesignedOrder) {
  // Each sound's name field and browse button can take the focus only while its check box is
  // ticked, so all three are ticked beforehand.
  AppSettings.OtherSoundStart = FlagOn;
  AppSettings.OtherSoundWPChange = FlagOn;
  AppSettings.OtherSoundEnd = FlagOn;
  then([] {
    const std::vector<std::string> expected = {"chkMsgWPChange",
                                               "chkMsgGroupListDelete",
                                               "chkMsgEnd",
                                               "chkMsgOther",
                                               "txtFileEditToolNameField",
                                               "cmdFileEditToolNameRefer",
                                               "chkSoundStart",
                                               "txtSoundStartNameField",
                                               "cmdSoundStartNameRefer",
                                               "chkSoundWPChange",
                                               "txtSoundWPChangeNameField",
                                               "cmdSoundWPChangeNameRefer",
                                               "chkSoundEnd",
                                               "txtSoundEndNameField",
                                               "cmdSoundEndNameRefer",
                                               "cmdDecision",
                                               "cmdCancel",
                                               "cmdHelp",
                                               "chkMsgWPChange"};
    // Nineteen steps cover eighteen stops and the return to the first check box.
    EXPECT_EQ(tabWalk(static_cast<int>(expected.size())), expected);
    closeBox(frmOtherSetting());
  });
  ShowOtherDialog();
}

TEST_F(DialogLayout, TabWalksTheFileDialogInItsDesignedOrder) {
  then([] {
    // Seven stops, then the file name again; the focus starts in the file name box.
    EXPECT_EQ(tabWalk(8), (std::vector<std::string>{"txtFileName", "filFiles", "dirDirs", "cmbFileType", "drvDrives",
                                                    "cmdOk", "cmdCancel", "txtFileName"}));
    closeBox(frmFileAccess());
  });
  ShowOpenListDialog();
}

}  // namespace
}  // namespace app::testing
