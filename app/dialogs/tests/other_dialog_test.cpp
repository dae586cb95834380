// The other settings dialog end to end.
#include <algorithm>
#include <string>

#include "app/dialogs/other_dialog.h"
#include "app/dialogs/tests/dialogs_fixture.h"
#include "app/settings/settings_store.h"
#include "platform/kernel/file.h"

namespace app::testing {
namespace {

// Drives the other settings dialog, with its sounds, messages and editing program, and checks
// AppSettings and the settings file afterwards. Steps queued with then run while ShowOtherDialog
// waits, and the script must close the dialog for that call to return. A browse button opens the
// file dialog on top of it, so the following step acts there and the one after that is back in the
// settings dialog.
class OtherDialog : public DialogsTest {
 protected:
  static FrmOtherSetting& dialog() { return frmOtherSetting(); }
  static bool enabled(const forms::Control& c) { return IsWindowEnabled(c.hWnd()) != FALSE; }
};

TEST_F(OtherDialog, OkWithNoChangeStillWritesAllElevenKeys) {
  AppSettings.OtherSoundEnd = FlagOn;
  // The blanks are deliberate: the field shows the path without them, and OK writes it back
  // without them.
  AppSettings.OtherSoundEndNameField = "  c:\\windows\\bye.wav ";
  AppSettings.OtherMsgOther = FlagOn;
  writeFile("WINDOWS/TESSIVOW.INI", "[Tessivo]\r\n");
  then([] {
    EXPECT_EQ(robot::windowText(dialog().hWnd()), "その他の設定");
    EXPECT_EQ(dialog().txtSoundEndNameField.Text.get(), "c:\\windows\\bye.wav");
    clickOn(dialog().cmdDecision);
  });
  ShowOtherDialog();
  // Keys are written even where nothing changed, in this fixed order. A number keeps a place for
  // its sign, so an unticked box is " 0" and a ticked one "-1"; an empty name leaves nothing
  // behind the equals sign.
  EXPECT_EQ(ini(),
            "[Tessivo]\r\n"
            "OtherSoundStart= 0\r\n"
            "OtherSoundStartNameField=\r\n"
            "OtherSoundWPChange= 0\r\n"
            "OtherSoundWPChangeNameField=\r\n"
            "OtherSoundEnd=-1\r\n"
            "OtherSoundEndNameField=c:\\windows\\bye.wav\r\n"
            "OtherMsgWPChange= 0\r\n"
            "OtherMsgGroupListDelete= 0\r\n"
            "OtherMsgEnd= 0\r\n"
            "OtherMsgOther=-1\r\n"
            "OtherFileEditToolNameField=\r\n");
}

TEST_F(OtherDialog, OkOnAWriteProtectedDiskSaysTheSettingsWereNotWritten) {
  const std::string before = ini();
  // Zero bytes may be written before the error, so already the first write fails. It is set after
  // the file was read for comparison.
  kernel::FileFaults::system().failAfterBytes(0, kernel::DosError::WriteProtected);
  then([] {
    clickOn(dialog().chkMsgEnd);
    clickOn(dialog().cmdDecision);
  });
  // The report follows the click on OK in the step before, which is still waiting while this one
  // answers the box.
  then([] { EXPECT_EQ(answerBox("OK"), "書き込みできません。"); });
  ShowOtherDialog();
  // The fault setting is shared by the whole process, so it is lifted before the file is read
  // again and before another test runs.
  kernel::FileFaults::system().reset();
  EXPECT_EQ(ini(), before);
  // The failed write does not hold the dialog open.
  EXPECT_FALSE(frmOtherSetting().loaded());
}

TEST_F(OtherDialog, CancelAfterEditingLeavesTheFileUntouched) {
  const std::string before = ini();
  then([] {
    FrmOtherSetting& d = dialog();
    clickOn(d.chkMsgEnd);
    // A text field and a check box are both edited, so neither kind of change may slip past
    // Cancel.
    typeInto(d.txtFileEditToolNameField, "pbrush.exe");
    clickOn(d.cmdCancel);
  });
  ShowOtherDialog();
  EXPECT_EQ(ini(), before);
  EXPECT_EQ(AppSettings.OtherMsgEnd, FlagOff);
  EXPECT_EQ(AppSettings.OtherFileEditToolNameField, "");
}

TEST_F(OtherDialog, EachSoundBoxGreysOnlyItsOwnFieldAndButton) {
  // Two sounds on and the third off, so switching one box can be told apart from switching them
  // all.
  AppSettings.OtherSoundStart = FlagOn;
  AppSettings.OtherSoundWPChange = FlagOn;
  then([] {
    FrmOtherSetting& d = dialog();
    EXPECT_TRUE(enabled(d.txtSoundStartNameField));
    EXPECT_FALSE(enabled(d.txtSoundEndNameField));
    EXPECT_FALSE(enabled(d.cmdSoundEndNameRefer));
    clickOn(d.chkSoundStart);
    EXPECT_FALSE(enabled(d.txtSoundStartNameField));
    EXPECT_FALSE(enabled(d.cmdSoundStartNameRefer));
    // The neighbour's controls must stay usable when the start sound is switched off.
    EXPECT_TRUE(enabled(d.txtSoundWPChangeNameField));
    EXPECT_TRUE(enabled(d.cmdSoundWPChangeNameRefer));
    // The editing program has no check box of its own, so its field and button stay enabled
    // whatever the sounds do.
    EXPECT_TRUE(enabled(d.txtFileEditToolNameField));
    EXPECT_TRUE(enabled(d.cmdFileEditToolNameRefer));
    clickOn(d.chkSoundEnd);
    EXPECT_TRUE(enabled(d.txtSoundEndNameField));
    EXPECT_TRUE(enabled(d.cmdSoundEndNameRefer));
    clickOn(d.cmdDecision);
  });
  ShowOtherDialog();
  EXPECT_EQ(AppSettings.OtherSoundStart, FlagOff);
  EXPECT_EQ(AppSettings.OtherSoundEnd, FlagOn);
}

TEST_F(OtherDialog, FieldsAreTidiedWhenLeft) {
  then([] {
    FrmOtherSetting& d = dialog();
    typeInto(d.txtFileEditToolNameField, " C:\\Paint\\PBRUSH.EXE ");
    // Leaving the field is what trims and lowers the text; it is checked here before OK, and the
    // stored value afterwards.
    robot::key("tab");
    robot::runUntilIdle();
    EXPECT_EQ(d.txtFileEditToolNameField.Text.get(), "c:\\paint\\pbrush.exe");
    clickOn(d.cmdDecision);
  });
  ShowOtherDialog();
  EXPECT_EQ(AppSettings.OtherFileEditToolNameField, "c:\\paint\\pbrush.exe");
}

TEST_F(OtherDialog, ALongPathIsKeptWholeAsTheFieldTookIt) {
  // A path of 228 bytes with double-byte names, and one longer than the field takes.
  std::string path = "c:\\";
  // Each round adds 9 bytes, so the path is 3 + 24 * 9 + 9 = 228 long. Both double-byte characters
  // end in the byte 5C, the same as a backslash, which would trip code that looks for separators
  // byte by byte.
  for (int i = 0; i < 24; ++i) path += "表ソ\\dir\\";
  path += "paint.exe";
  for (const std::string& typed : {path, path + std::string(100, 'x')}) {
    std::string kept;
    then([&] {
      FrmOtherSetting& d = dialog();
      typeInto(d.txtFileEditToolNameField, typed);
      // Noted before OK, so the stored value is compared with what the field really held and not
      // with what was typed.
      kept = d.txtFileEditToolNameField.Text;
      clickOn(d.cmdDecision);
    });
    ShowOtherDialog();
    // The first path fits with its 228 bytes. The second has 328 and is cut to 255, which falls
    // among the added x's and so splits no double-byte character.
    EXPECT_EQ(kept.size(), std::min<std::size_t>(typed.size(), 255));
    // The next start reads what OK wrote.
    AppSettings.OtherFileEditToolNameField.clear();
    // The setting was emptied just before, so a match can only come from the file.
    ReadOtherSettings();
    EXPECT_EQ(AppSettings.OtherFileEditToolNameField, kept);
  }
}

TEST_F(OtherDialog, EachBrowseButtonOpensItsOwnCaptionAndFillsOnlyItsOwnField) {
  struct Case {
    forms::CommandButton& (*button)(FrmOtherSetting&);
    forms::TextBox& (*field)(FrmOtherSetting&);
    const char* caption;
    const char* file;
  };
  const Case cases[] = {
      {[](FrmOtherSetting& d) -> forms::CommandButton& { return d.cmdFileEditToolNameRefer; },
       [](FrmOtherSetting& d) -> forms::TextBox& { return d.txtFileEditToolNameField; }, "壁紙の編集に使用するﾍﾟｲﾝﾄﾂｰﾙ",
       "paint.exe"},
      {[](FrmOtherSetting& d) -> forms::CommandButton& { return d.cmdSoundStartNameRefer; },
       [](FrmOtherSetting& d) -> forms::TextBox& { return d.txtSoundStartNameField; },
       "サウンドファイルの参照：起動時のサウンド", "chime.wav"},
      {[](FrmOtherSetting& d) -> forms::CommandButton& { return d.cmdSoundWPChangeNameRefer; },
       [](FrmOtherSetting& d) -> forms::TextBox& { return d.txtSoundWPChangeNameField; },
       "サウンドファイルの参照：壁紙貼り替え時のサウンド", "chime.wav"},
      {[](FrmOtherSetting& d) -> forms::CommandButton& { return d.cmdSoundEndNameRefer; },
       [](FrmOtherSetting& d) -> forms::TextBox& { return d.txtSoundEndNameField; },
       "サウンドファイルの参照：終了時のサウンド", "chime.wav"},
  };
  writeFile("TESSIVO/PAINT.EXE", "MZ");
  writeFile("TESSIVO/CHIME.WAV", "RIFF");
  AppSettings.OtherSoundStart = FlagOn;
  AppSettings.OtherSoundWPChange = FlagOn;
  AppSettings.OtherSoundEnd = FlagOn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    then([&] { clickOn(c.button(dialog())); });
    then([&] {
      EXPECT_EQ(robot::windowText(frmFileAccess().hWnd()), c.caption);
      doubleClickLine(frmFileAccess().filFiles, c.file);
    });
    then([&] {
      FrmOtherSetting& d = dialog();
      for (forms::TextBox* box : {&d.txtFileEditToolNameField, &d.txtSoundStartNameField, &d.txtSoundWPChangeNameField,
                                  &d.txtSoundEndNameField})
        EXPECT_EQ(box->Text.get(), box == &c.field(d) ? std::string("c:\\tessivo\\") + c.file : "") << box->name();
      clickOn(d.cmdCancel);
    });
    ShowOtherDialog();
  }
}

TEST_F(OtherDialog, ASoundChosenThroughBrowseShowsAsAFullLowerCasePath) {
  // The mixed case on disk shows that the lower case in the field comes from the program and not
  // from the file's name.
  writeFile("TESSIVO/Chime.WAV", "RIFF");
  AppSettings.OtherSoundStart = FlagOn;
  AppSettings.OtherSoundWPChange = FlagOn;
  then([] { clickOn(dialog().cmdSoundWPChangeNameRefer); });
  then([] {
    FrmFileAccess& f = frmFileAccess();
    EXPECT_EQ(robot::windowText(f.hWnd()), "サウンドファイルの参照：壁紙貼り替え時のサウンド");
    EXPECT_EQ(robot::listItems(f.cmbFileType.hWnd()), std::vector<std::string>{"Sound Files (*.wav)"});
    doubleClickLine(f.filFiles, "chime.wav");
  });
  then([] {
    EXPECT_EQ(dialog().txtSoundWPChangeNameField.Text.get(), "c:\\tessivo\\chime.wav");
    EXPECT_EQ(dialog().txtSoundStartNameField.Text.get(), "");
    // A second browse from the same open dialog, this time cancelled: it must not put the earlier
    // choice into this field.
    clickOn(dialog().cmdSoundStartNameRefer);
  });
  then([] { clickOn(frmFileAccess().cmdCancel); });
  then([] {
    EXPECT_EQ(dialog().txtSoundStartNameField.Text.get(), "");
    // Help does not close the dialog, so the close box ends the script.
    clickOn(dialog().cmdHelp);
    closeBox(dialog());
  });
  ShowOtherDialog();
  ASSERT_FALSE(help::calls().empty());
  EXPECT_EQ(help::calls().back().context, 5017);
  EXPECT_EQ(help::shownTitle(), "その他の設定");
}

TEST_F(OtherDialog, AlwaysOnTopComesBackWhenItClosesNotWhenItsFileDialogDoes) {
  AppSettings.EnvWinAlwaysForwardIndicate = FlagOn;
  ApplyAlwaysOnTop();
  then([] {
    EXPECT_FALSE(mainOnTop());
    // Opens the file dialog while the settings dialog stays open beneath it, so two dialogs are up
    // when the next step runs.
    clickOn(dialog().cmdFileEditToolNameRefer);
  });
  then([] { clickOn(frmFileAccess().cmdCancel); });
  then([] {
    // On top again, the main window would cover the dialog that still waits.
    EXPECT_FALSE(mainOnTop());
    closeBox(dialog());
  });
  ShowOtherDialog();
  // Only now, with the outer dialog closed as well, does the main window go back on top.
  EXPECT_TRUE(mainOnTop());
  EXPECT_TRUE(onTopItemChecked());
}

}  // namespace
}  // namespace app::testing
