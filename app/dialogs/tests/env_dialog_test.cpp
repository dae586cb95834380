// The environment settings dialog end to end: opened as the main window opens
// it, driven by clicks and keys, its effect read from the settings file.
#include <string>
#include <vector>

#include "app/dialogs/env_dialog.h"
#include "app/dialogs/tests/dialogs_fixture.h"
#include "app/settings/settings_store.h"

namespace app::testing {
namespace {

class EnvDialog : public DialogsTest {
 protected:
  static FrmItemSetting& dialog() { return frmItemSetting(); }
  static bool enabled(const forms::Control& c) { return IsWindowEnabled(c.hWnd()) != FALSE; }
  static constexpr std::uint32_t GreyText = 0x808080, BlackText = 0x000000;
  // Pixels of `colour` on the screen where the control shows.
  static int pixelsOf(const forms::Control& c, std::uint32_t colour) {
    // Reads the finished screen rather than the control's own state, so the control must be
    // visible and uncovered when this is called.
    const gdi::Surface& screen = gdi::Screen::system().surface();
    RECT r = robot::screenRect(c.hWnd());
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) count += screen.at(x, y) == colour;
    return count;
  }
};

TEST_F(EnvDialog, OpensCaptionedAndFilledFromTheSettings) {
  // The values differ from the defaults where it matters, so a control that was never filled would
  // show up.
  AppSettings.EnvWinStartGroupList = FlagOn;
  AppSettings.EnvWinGroupListNameField = "c:\\lists\\start.glt";
  AppSettings.EnvWPChangeFixedTimeTimeField = 25;
  AppSettings.EnvCaptionTitleIndicate = 1;
  AppSettings.EnvIconRightClickSetting = 6;
  AppSettings.EnvFileListLoad = FlagOff;
  then([] {
    FrmItemSetting& d = dialog();
    EXPECT_EQ(robot::windowText(d.hWnd()), "環境の設定");
    EXPECT_TRUE(d.chkWinStartGroupList.Value);
    EXPECT_EQ(d.txtWinGroupListNameField.Text.get(), "c:\\lists\\start.glt");
    EXPECT_EQ(d.txtWPChangeFixedTimeTimeField.Text.get(), "25");
    EXPECT_TRUE(d.optCaptionTitleIndicate[1]->Value);
    EXPECT_TRUE(d.optIconRightClickSetting[6]->Value);
    EXPECT_TRUE(d.chkGroupListWPChange.Value);
    EXPECT_FALSE(d.chkFileListLoad.Value);
    // Modal: the main window takes no input meanwhile.
    EXPECT_FALSE(IsWindowEnabled(frmMain().hWnd()));
    clickOn(d.cmdCancel);
  });
  ShowEnvDialog();
  // The form object can still be asked after closing; it then reports that it is not loaded.
  EXPECT_FALSE(dialog().loaded());
  EXPECT_TRUE(IsWindowEnabled(frmMain().hWnd()));
}

TEST_F(EnvDialog, CancelEscapeAndTheCloseBoxWriteNothing) {
  // Taken before the first opening and compared after each closing, so a write by any of the ways
  // out is caught.
  const std::string before = ini();
  const std::string caption = frmMain().Caption;
  const std::vector<std::function<void(FrmItemSetting&)>> closings = {
      [](FrmItemSetting& d) { clickOn(d.cmdCancel); },
      [](FrmItemSetting&) {
        robot::key("escape");
        robot::runUntilIdle();
      },
      [](FrmItemSetting& d) { closeBox(d); },
  };
  for (const auto& close : closings) {
    // Capturing by reference is enough, because ShowEnvDialog runs the step before this pass of
    // the loop ends.
    then([&] {
      FrmItemSetting& d = dialog();
      // A check box and an option are changed first, otherwise leaving without saving could not be
      // told from saving the same values.
      clickOn(d.chkWinIconStartup);
      clickOn(*d.optCaptionTitleIndicate[2]);
      close(d);
    });
    ShowEnvDialog();
    EXPECT_FALSE(dialog().loaded());
    EXPECT_EQ(ini(), before);
    // The settings in memory must stay as they were too, not just the file.
    EXPECT_EQ(AppSettings.EnvWinIconStartup, FlagOff);
    EXPECT_EQ(AppSettings.EnvCaptionTitleIndicate, 0);
    EXPECT_EQ(frmMain().Caption.get(), caption);
  }
}

TEST_F(EnvDialog, OkWritesAllThirteenKeysAndRetitlesTheMainWindow) {
  // Only the section header is there at first, so the result shows every key that OK writes and
  // the order in which they are added.
  writeFile("WINDOWS/TESSIVOW.INI", "[Tessivo]\r\n");
  then([] {
    FrmItemSetting& d = dialog();
    clickOn(*d.optCaptionTitleIndicate[2]);
    clickOn(d.chkWPChangeStart);
    clickOn(d.cmdDecision);
  });
  ShowEnvDialog();
  // Numbers that are not negative carry a leading blank in place of a sign, as in "= 0" beside
  // "=-1", while text has none. The whole file is compared, so it also requires that no monitor
  // keys appear when those boxes were left alone.
  EXPECT_EQ(ini(),
            "[Tessivo]\r\n"
            "EnvWinIconStartup= 0\r\n"
            "EnvWinAlwaysForwardIndicate= 0\r\n"
            "EnvWinStartGroupList= 0\r\n"
            "EnvWinGroupListNameField=\r\n"
            "EnvWPChangeStart=-1\r\n"
            "EnvWPChangeFixedTime= 0\r\n"
            "EnvWPChangeFixedTimeTimeField= 10\r\n"
            "EnvCaptionTitleIndicate= 2\r\n"
            "EnvIconRightClickSetting= 1\r\n"
            "EnvGroupListWPChange=-1\r\n"
            "EnvGroupListDelete= 0\r\n"
            "EnvFileListWPChange=-1\r\n"
            "EnvFileListLoad=-1\r\n");
  // Option 2 of the caption setting leaves the bare program name as the title.
  EXPECT_EQ(frmMain().Caption.get(), "Tessivo");
}

TEST_F(EnvDialog, MonitorBoxesAreWrittenAfterTheOtherKeysAndTheShapeRuleFollowsEachMonitor) {
  // A key from the other settings dialog is already in the file, so the new monitor keys can be
  // seen to follow it.
  writeFile("WINDOWS/TESSIVOW.INI", "[Tessivo]\r\nOtherFileEditToolNameField=\r\n");
  then([] {
    FrmItemSetting& d = dialog();
    EXPECT_EQ(robot::windowText(d.fraMonitor.hWnd()), "モニターと順序の設定");
    // The orientation box is usable only while the box for each monitor is ticked, and it follows
    // that box at once.
    EXPECT_FALSE(enabled(d.chkWPMonitorOrientation));
    clickOn(d.chkWPEachMonitor);
    EXPECT_TRUE(enabled(d.chkWPMonitorOrientation));
    clickOn(d.chkWPMonitorOrientation);
    clickOn(d.chkWPShuffle);
    clickOn(d.cmdDecision);
  });
  ShowEnvDialog();
  const std::string file = ini();
  EXPECT_LT(file.find("OtherFileEditToolNameField="), file.find("EnvWPEachMonitor="));
  EXPECT_LT(file.find("EnvFileListLoad="), file.find("EnvWPEachMonitor="));
  EXPECT_TRUE(file.ends_with("EnvWPEachMonitor=-1\r\nEnvWPMonitorOrientation=-1\r\nEnvWPShuffle=-1\r\n"))
      << text::toUtf8(file);
  EXPECT_EQ(AppSettings.EnvWPEachMonitor, FlagOn);

  // The second opening is filled from what the first one stored.
  then([] {
    FrmItemSetting& d = dialog();
    EXPECT_TRUE(d.chkWPEachMonitor.Value);
    EXPECT_TRUE(d.chkWPShuffle.Value);
    clickOn(d.chkWPEachMonitor);
    EXPECT_FALSE(enabled(d.chkWPMonitorOrientation));
    clickOn(d.cmdDecision);
  });
  ShowEnvDialog();
  // Unticking the first box disables the orientation box but does not clear it: the file ends with
  // 0 for the first key while the orientation keeps its -1.
  EXPECT_TRUE(ini().ends_with("EnvWPEachMonitor= 0\r\nEnvWPMonitorOrientation=-1\r\nEnvWPShuffle=-1\r\n"));
}

TEST_F(EnvDialog, AnOutOfRangeOptionSelectsNothingAndIsKept) {
  // The options are numbered 0 to 6, so 9 matches none of them.
  AppSettings.EnvIconRightClickSetting = 9;
  then([] {
    for (forms::SSOption* option : dialog().optIconRightClickSetting) EXPECT_FALSE(option->Value);
    clickOn(dialog().cmdDecision);
  });
  ShowEnvDialog();
  // With no option ticked, OK has no choice to store and leaves the 9 in place instead of
  // replacing it with a default.
  EXPECT_EQ(AppSettings.EnvIconRightClickSetting, 9);
}

// One typing trial: the text put in the field, the selection as start and length in characters,
// the keys typed, and the text expected afterwards. A length of 0 is just a caret.
struct MinutesCase {
  const char* before;
  int selStart, selLength;
  const char* typed;
  const char* after;
};

TEST_F(EnvDialog, MinutesFieldTakesOnlyWhatReadsOneTo999) {
  // Each key is judged by the text it would produce: "99" plus 9 gives 999 and passes, while "123"
  // plus 4 would give 1234 and is dropped. In the row typing "a-x " all four characters are
  // refused one by one, so the 5 is left as it was.
  const MinutesCase cases[] = {
      {"", 0, 0, "0", ""},                                                            // 0 refused
      {"", 0, 0, "10", "10"},                                                         // 1 then 0
      {"999", 0, 3, "5", "5"},                                                        // replaces the selection
      {"123", 3, 0, "4", "123"},                                                      // too big, and a fourth character
      {"2.5", 3, 0, "5", "2.5"},                                                      // the 3-character limit
      {"99", 2, 0, "9", "999"},                                                       // 999 itself goes through
      {"", 0, 0, ".", "."},      {"", 0, 0, "1.5", "1.5"}, {"5", 1, 0, "a-x ", "5"},  // letters and signs refused
      {"12", 2, 0, "\b", "1"},                                                        // backspace
  };
  // The minutes field is disabled without this flag and could not take the focus.
  AppSettings.EnvWPChangeFixedTime = FlagOn;
  then([&] {
    forms::TextBox& field = dialog().txtWPChangeFixedTimeTimeField;
    field.SetFocus();
    robot::runUntilIdle();
    EXPECT_EQ(field.SelLength.get(), 2);  // the default "10", selected on entry
    for (const MinutesCase& c : cases) {
      SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
      field.Text = c.before;
      field.SetFocus();
      robot::runUntilIdle();
      // The selection is set last, after the text and the focus, because entering the field
      // selects its whole text and would undo it.
      field.SelStart = c.selStart;
      field.SelLength = c.selLength;
      robot::type(c.typed);
      robot::runUntilIdle();
      EXPECT_EQ(field.Text.get(), c.after);
    }
    clickOn(dialog().cmdCancel);
  });
  ShowEnvDialog();
}

TEST_F(EnvDialog, MinutesAreStoredToTheNearestWholeNumberHalvesToEven) {
  // Halves go to the even neighbour, so 2.5 and 1.5 both store 2. Blanks around the number are
  // ignored, and a lone point or an empty field stores 0.
  const std::pair<const char*, std::int16_t> cases[] = {{"2.5", 2}, {"1.5", 2}, {" 7 ", 7}, {".", 0}, {"", 0}};
  AppSettings.EnvWPChangeFixedTime = FlagOn;
  for (const auto& [text, stored] : cases) {
    SCOPED_TRACE(text);
    then([text] {
      // The text is assigned, not typed, so entries such as " 7 " reach OK although the blank key
      // is refused in the field.
      dialog().txtWPChangeFixedTimeTimeField.Text = text;
      clickOn(dialog().cmdDecision);
    });
    ShowEnvDialog();
    EXPECT_EQ(AppSettings.EnvWPChangeFixedTimeTimeField, stored);
  }
  // The last case stored 0, and the file shows it with the blank that stands for the sign.
  EXPECT_NE(ini().find("EnvWPChangeFixedTimeTimeField= 0\r\n"), std::string::npos);
}

TEST_F(EnvDialog, DependentFieldsFollowTheirCheckBoxes) {
  // One box starts ticked and the other clear, so both starting states of the dependent fields are
  // checked before anything is clicked.
  AppSettings.EnvWinStartGroupList = FlagOn;
  AppSettings.EnvWPChangeFixedTime = FlagOff;
  then([] {
    FrmItemSetting& d = dialog();
    EXPECT_TRUE(enabled(d.txtWinGroupListNameField));
    EXPECT_TRUE(enabled(d.cmdWinGroupListRefer));
    EXPECT_FALSE(enabled(d.txtWPChangeFixedTimeTimeField));
    EXPECT_FALSE(enabled(d.lblWPChangeFixedTimeTime));
    // Both counts are needed: the absence of black alone would also hold for a label that was not
    // drawn at all.
    EXPECT_GT(pixelsOf(d.lblWPChangeFixedTimeTime, GreyText), 0);
    EXPECT_EQ(pixelsOf(d.lblWPChangeFixedTimeTime, BlackText), 0);

    clickOn(d.chkWinStartGroupList);
    EXPECT_FALSE(enabled(d.txtWinGroupListNameField));
    EXPECT_FALSE(enabled(d.cmdWinGroupListRefer));
    clickOn(d.chkWinStartGroupList);
    EXPECT_TRUE(enabled(d.txtWinGroupListNameField));
    EXPECT_TRUE(enabled(d.cmdWinGroupListRefer));

    clickOn(d.chkWPChangeFixedTime);
    EXPECT_TRUE(enabled(d.txtWPChangeFixedTimeTimeField));
    EXPECT_TRUE(enabled(d.lblWPChangeFixedTimeTime));
    // The label shows the change at once, not at the dialog's next opening.
    EXPECT_EQ(pixelsOf(d.lblWPChangeFixedTimeTime, GreyText), 0);
    EXPECT_GT(pixelsOf(d.lblWPChangeFixedTimeTime, BlackText), 0);
    clickOn(d.cmdCancel);
  });
  ShowEnvDialog();
}

TEST_F(EnvDialog, GroupListNameLosesBlanksAndCapitalsWhenLeft) {
  AppSettings.EnvWinStartGroupList = FlagOn;
  then([] {
    FrmItemSetting& d = dialog();
    typeInto(d.txtWinGroupListNameField, "  C:\\Lists\\My.GLT  ");
    // Tab moves the focus away, and it is leaving the field that trims the text and puts it in
    // lower case.
    robot::key("tab");
    robot::runUntilIdle();
    EXPECT_EQ(d.txtWinGroupListNameField.Text.get(), "c:\\lists\\my.glt");
    // Back in the box, the whole text is selected.
    d.txtWinGroupListNameField.SetFocus();
    robot::runUntilIdle();
    // Fifteen is the full length of c:\lists\my.glt, without the blanks that were typed around it.
    EXPECT_EQ(d.txtWinGroupListNameField.SelLength.get(), 15);
    clickOn(d.cmdDecision);
  });
  ShowEnvDialog();
  EXPECT_EQ(AppSettings.EnvWinGroupListNameField, "c:\\lists\\my.glt");

  // Enter runs OK with the focus left in the field: the text is stored
  // trimmed, as typed, for the field was never left.
  then([] {
    // The field opens holding the name stored above. Taking the focus selects all of it, so the
    // typing replaces it instead of adding to it.
    typeInto(dialog().txtWinGroupListNameField, "  C:\\ABC.GLT  ");
    robot::key("enter");
    robot::runUntilIdle();
  });
  ShowEnvDialog();
  EXPECT_FALSE(dialog().loaded());
  EXPECT_EQ(AppSettings.EnvWinGroupListNameField, "C:\\ABC.GLT");
}

TEST_F(EnvDialog, AlwaysOnTopIsLiftedWhileOpenAndRestoredHoweverItCloses) {
  AppSettings.EnvWinAlwaysForwardIndicate = FlagOn;
  // Puts the window on top before the first opening; each later pass relies on the previous
  // closing having restored it.
  ApplyAlwaysOnTop();
  const std::vector<std::function<void(FrmItemSetting&)>> closings = {
      [](FrmItemSetting& d) { clickOn(d.cmdDecision); },
      [](FrmItemSetting& d) { clickOn(d.cmdCancel); },
      [](FrmItemSetting& d) { closeBox(d); },
  };
  for (const auto& close : closings) {
    then([&] {
      // Checked from inside the dialog's loop, the only time the topmost state is lifted.
      EXPECT_FALSE(mainOnTop());
      close(dialog());
    });
    ShowEnvDialog();
    EXPECT_TRUE(mainOnTop());
    // The tick on the system menu's item must come back together with the window style.
    EXPECT_TRUE(onTopItemChecked());
  }
}

TEST_F(EnvDialog, TickingAlwaysOnTopAndOkPutsTheMainWindowOnTopAtOnce) {
  // Starts from a window that is not on top, so the change seen at the end comes from OK alone.
  ASSERT_FALSE(mainOnTop());
  then([] {
    clickOn(dialog().chkWinAlwaysForwardIndicate);
    clickOn(dialog().cmdDecision);
  });
  ShowEnvDialog();
  EXPECT_TRUE(mainOnTop());
  EXPECT_TRUE(onTopItemChecked());
  EXPECT_NE(ini().find("EnvWinAlwaysForwardIndicate=-1\r\n"), std::string::npos);
}

TEST_F(EnvDialog, HelpOpensItsTopicOverTheMainWindow) {
  then([] {
    clickOn(dialog().cmdHelp);
    // Help leaves the dialog open, so the step has to close it.
    closeBox(dialog());
  });
  ShowEnvDialog();
  // Stops the test here if no call was recorded, since back() on an empty list is undefined.
  ASSERT_FALSE(help::calls().empty());
  const help::Call& call = help::calls().back();
  // The main window owns the help call, not the dialog whose button was clicked.
  EXPECT_EQ(call.hwnd, frmMain().hWnd());
  EXPECT_EQ(call.file, "TESSIVOW.HLP");
  EXPECT_EQ(call.command, HELP_CONTEXT);
  EXPECT_EQ(call.context, 5016);
  EXPECT_EQ(help::shownTitle(), "環境の設定");
}

TEST_F(EnvDialog, BrowseFillsTheFieldOnlyWithAFileThatExists) {
  // Gives the file dialog a real file to list for the last of the four attempts.
  writeFile("TESSIVO/START.GLT", "TESSIVOW,-1\r\n");
  AppSettings.EnvWinStartGroupList = FlagOn;
  AppSettings.EnvWinGroupListNameField = "c:\\old.glt";
  forms::TextBox* field = nullptr;
  // Queues three steps for one browse. The first clicks the button and is still running while the
  // file dialog waits in its own modal loop; the second runs in that loop and ends it; the third
  // runs once the settings dialog waits again.
  auto browse = [&](std::function<void(FrmFileAccess&)> inDialog, const char* expected) {
    then([] { clickOn(dialog().cmdWinGroupListRefer); });
    then([inDialog] {
      FrmFileAccess& f = frmFileAccess();
      EXPECT_EQ(robot::windowText(f.hWnd()), "グループリストの参照：起動時にグループリストを読み込む");
      inDialog(f);
    });
    // The expected text is copied, because browse has returned by the time the step runs. The
    // pointer is captured by reference, because it is still null when the step is queued.
    then([&, expected] { EXPECT_EQ(field->Text.get(), expected); });
  };
  // The field is looked up in a step of its own, queued ahead of the browses, so the pointer is
  // set once the dialog is open and before any check uses it.
  then([&] { field = &dialog().txtWinGroupListNameField; });
  browse([](FrmFileAccess& f) { clickOn(f.cmdCancel); }, "c:\\old.glt");
  browse(
      [](FrmFileAccess& f) {
        typeInto(f.txtFileName, "missing.glt");
        clickOn(f.cmdOk);
      },
      "c:\\old.glt");
  browse([](FrmFileAccess& f) { clickOn(f.cmdOk); }, "c:\\old.glt");  // the pattern "*.glt"
  // The chosen path arrives in full and in lower case, although the file was created in capitals.
  browse([](FrmFileAccess& f) { doubleClickLine(f.filFiles, "start.glt"); }, "c:\\tessivo\\start.glt");
  then([] { clickOn(dialog().cmdCancel); });
  ShowEnvDialog();
}

}  // namespace
}  // namespace app::testing
