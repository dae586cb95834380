// The file dialog end to end: where it starts, what it lists, and what OK does
// in each purpose.
#include <string>
#include <vector>

#include "app/dialogs/file_dialog.h"
#include "app/dialogs/tests/dialogs_fixture.h"
#include "app/settings/group_list.h"
#include "forms/runtime_error.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"

namespace app::testing {
namespace {

using Lines = std::vector<std::string>;

// Drives the file dialog through opening a list, saving one and choosing a program. Steps queued
// with then run while the Show call waits, and one of them must close the dialog. Results are read
// from DlgPath, DlgFileName, CurListPath, the main window's list and the files written. The
// current drive and directories outlive the dialog, so a later opening within a test starts from
// what the earlier one left behind.
class FileDialog : public DialogsTest {
 protected:
  static FrmFileAccess& dialog() { return frmFileAccess(); }
  // Picks the drive whose line equals the text exactly; with no match the selection stays as it
  // was. The lines are copied before the loop, so the dialog's reaction to the change cannot
  // disturb the search.
  static void chooseDrive(FrmFileAccess& f, const std::string& line) {
    Lines drives = robot::listItems(f.drvDrives.hWnd());
    for (std::size_t i = 0; i < drives.size(); ++i)
      if (drives[i] == line) f.drvDrives.ListIndex = static_cast<int>(i);
  }
  static std::string currentDirectory(char drive) {
    // Lowered so that it compares directly with the lower-case paths the dialog shows.
    return text::toLower(kernel::Drives::system().currentDirectory(drive).toString());
  }
};

TEST_F(FileDialog, StartsInTheProgramDirectoryOnItsDriveAndElseInTheDrivesCurrentOne) {
  makeDir("TESSIVO/SUB");
  makeDir("DDRIVE");
  kernel::Drives::system().map('D', host("DDRIVE"));

  then([] {
    FrmFileAccess& f = dialog();
    EXPECT_EQ(f.dirDirs.Path.get(), "c:\\tessivo");
    EXPECT_EQ(f.lblCurrentDir.Caption.get(), "c:\\tessivo");
    EXPECT_EQ(f.drvDrives.Drive.get(), "c:");
    // Directory lines are indented by one blank per level: none for the root, one for tessivo, two
    // for sub.
    doubleClickLine(f.dirDirs, "  sub");
    EXPECT_EQ(f.filFiles.Path.get(), "c:\\tessivo\\sub");
    clickOn(f.cmdCancel);
  });
  ShowOpenListDialog();
  // Cancel does not take back the change of directory made while browsing.
  EXPECT_EQ(currentDirectory('C'), "c:\\tessivo\\sub");

  then([] {
    FrmFileAccess& f = dialog();
    // C:'s current directory is now sub, yet the dialog opens in the program's directory, because
    // that lies on the current drive.
    EXPECT_EQ(f.dirDirs.Path.get(), "c:\\tessivo");
    chooseDrive(f, "d:");
    EXPECT_EQ(f.dirDirs.Path.get(), "d:\\");
    clickOn(f.cmdCancel);
  });
  ShowOpenListDialog();
  // The drive chosen before Cancel stays current, which sets up the third opening.
  EXPECT_EQ(kernel::Drives::system().currentDrive(), 'D');

  then([] {
    EXPECT_EQ(dialog().drvDrives.Drive.get(), "d:");
    // The program's directory is on C:, so on D: the dialog falls back to that drive's own current
    // directory.
    EXPECT_EQ(dialog().dirDirs.Path.get(), "d:\\");
    clickOn(dialog().cmdCancel);
  });
  ShowOpenListDialog();
}

TEST_F(FileDialog, TheStartDirectoryIsTheProgramTasksOwn) {
  kernel::TaskStart task = kernel::Tasks::system().start("TESSIVOW");
  then([] {
    EXPECT_EQ(dialog().dirDirs.Path.get(), "c:\\tessivo");
    clickOn(dialog().cmdCancel);
  });
  ShowOpenListDialog();
  // Current directories are kept per task, so this asks for the started task's own.
  EXPECT_EQ(text::toLower(kernel::Drives::system().currentDirectory('C', task.task).toString()), "c:\\tessivo");
}

TEST_F(FileDialog, ADriveWithoutADiskIsReportedAndTheDialogKeepsItsDrive) {
  std::string expected;
  // Fetches the message from the error itself, so the test does not repeat its wording. If nothing
  // were thrown, expected would stay empty and the comparison with the box would fail.
  try {
    forms::raiseIfFailed(kernel::DosError::NotReady);
  } catch (const forms::RuntimeError& e) {
    expected = e.text();
  }
  then([] {
    // The message box comes up during this call, and the next step answers it. The checks below
    // therefore run after the box has closed, when the drive has gone back to C:.
    chooseDrive(dialog(), "a:");
    EXPECT_EQ(dialog().drvDrives.Drive.get(), "c:");
    EXPECT_EQ(dialog().dirDirs.Path.get(), "c:\\tessivo");
    EXPECT_TRUE(dialog().loaded());
    clickOn(dialog().cmdCancel);
  });
  then([&] {
    HWND box = robot::messageBoxOnTop();
    ASSERT_NE(box, 0);
    EXPECT_EQ(robot::windowText(box), "Tessivo");
    EXPECT_EQ(answerBox("OK"), expected);
  });
  ShowOpenListDialog();
  EXPECT_EQ(kernel::Drives::system().currentDrive(), 'C');
}

TEST_F(FileDialog, ADriveWhoseFolderWentAwayIsReportedAndTheDialogStaysUsable) {
  // Must live to the end of the test, since D: is mapped to its folder.
  base::testing::TempDir other;
  kernel::Drives::system().map('D', other.path());
  // A list marked as modified, so that any change to it by a failed opening or saving would show.
  setGroupLines({"[C]c:\\windows\\a.bmp"}, 0);
  ListModified = true;
  kernel::Drives::system().map('C', host("GONE"));  // C:'s folder removed while the program runs
  const std::string notReady(kernel::runtimeErrorFor(kernel::DosError::NotReady).text);
  // Cancel at once, then another drive and Cancel.
  for (bool otherDrive : {false, true}) {
    SCOPED_TRACE(otherDrive);
    // The report comes up before the dialog can be used, so answering it has to be the first step.
    then([&] { EXPECT_EQ(answerBox("OK"), notReady); });
    then([&] {
      FrmFileAccess& f = dialog();
      EXPECT_TRUE(f.loaded());
      if (otherDrive) {
        chooseDrive(f, "d:");
        EXPECT_EQ(f.dirDirs.Path.get(), "d:\\");
      }
      clickOn(f.cmdCancel);
    });
    otherDrive ? ShowSaveListDialog() : ShowOpenListDialog();
    EXPECT_EQ(groupLines(), Lines{"[C]c:\\windows\\a.bmp"});
    EXPECT_TRUE(ListModified);
  }
}

TEST_F(FileDialog, ThePaintProgramOffersTwoFileTypes) {
  writeFile("TESSIVO/PAINT.EXE", "MZ");
  writeFile("TESSIVO/NOTES.TXT", "");
  then([] {
    FrmFileAccess& f = dialog();
    EXPECT_EQ(robot::windowText(f.hWnd()), "壁紙の編集に使用するﾍﾟｲﾝﾄﾂｰﾙ");
    EXPECT_EQ(robot::listItems(f.cmbFileType.hWnd()), (Lines{"Edit Files (*.exe)", "Other Files (*.*)"}));
    EXPECT_EQ(f.txtFileName.Text.get(), "*.exe");
    // Only names that match the pattern are listed; notes.txt appears once the second type is
    // chosen.
    EXPECT_EQ(robot::listItems(f.filFiles.hWnd()), Lines{"paint.exe"});
    f.cmbFileType.ListIndex = 1;
    robot::runUntilIdle();
    EXPECT_EQ(f.txtFileName.Text.get(), "*.*");
    EXPECT_EQ(robot::listItems(f.filFiles.hWnd()), (Lines{"notes.txt", "paint.exe"}));
    clickOn(f.cmdCancel);
  });
  ShowFileDialog(FileDlgPaintTool);
  EXPECT_EQ(FileDlgMode, FileDlgPaintTool);
}

TEST_F(FileDialog, ADoubleClickOpensTheListAtOnce) {
  // In a list file the number before a path gives the entry's mark: 1 is shown as [T], and a [C]
  // entry is written as 0.
  writeFile("TESSIVO/ONE.GLT", "TESSIVOW,0\r\n1,c:\\windows\\leaves.bmp\r\n");
  then([] {
    FrmFileAccess& f = dialog();
    EXPECT_EQ(robot::windowText(f.hWnd()), "グループリストを開く");
    EXPECT_EQ(robot::listItems(f.cmbFileType.hWnd()), Lines{"Group List Files (*.glt)"});
    // The proposed pattern "*.glt" is fully selected, so typing a name replaces it.
    EXPECT_EQ(f.txtFileName.SelLength.get(), 5);
    doubleClickLine(f.filFiles, "one.glt");
  });
  ShowOpenListDialog();
  EXPECT_FALSE(dialog().loaded());
  EXPECT_EQ(groupLines(), Lines{"[T]c:\\windows\\leaves.bmp"});
  EXPECT_EQ(DlgPath, "c:\\tessivo\\one.glt");
  EXPECT_EQ(DlgFileName, "one.glt");
  // Opening a list also makes it the current one, beyond filling in the dialog's own result.
  EXPECT_EQ(CurListPath, "c:\\tessivo\\one.glt");
}

TEST_F(FileDialog, AtTheRootThePathGetsNoSecondBackslash) {
  forms::App().Path = "C:\\";
  setGroupLines({"[C]c:\\a.bmp"}, 0);
  then([] {
    FrmFileAccess& f = dialog();
    EXPECT_EQ(f.dirDirs.Path.get(), "c:\\");
    typeInto(f.txtFileName, " Root.GLT ");
    clickOn(f.cmdOk);
  });
  ShowSaveListDialog();
  // The root already ends in a backslash, so the name is appended directly. The blanks and
  // capitals typed around it are gone.
  EXPECT_EQ(DlgPath, "c:\\root.glt");
  EXPECT_EQ(DlgFileName, "root.glt");
  EXPECT_EQ(readFile("root.glt"), "TESSIVOW,0\r\n0,c:\\a.bmp\r\n");
}

TEST_F(FileDialog, ADirectoryEndingInA5CTrailByteStillGetsItsBackslash) {
  // In Shift-JIS this character is the bytes 95 5C, and 5C is also the backslash. Looking only at
  // the last byte would take the separator as present and give "c:\表x.glt".
  makeDir("表");
  forms::App().Path = "C:\\表";
  then([] {
    typeInto(dialog().txtFileName, "x.glt");
    clickOn(dialog().cmdOk);
  });
  ShowSaveListDialog();
  EXPECT_EQ(DlgPath, "c:\\表\\x.glt");
  // An empty list is saved as the header alone, with -1 where a list with its first entry selected
  // has 0.
  EXPECT_EQ(readFile("表/x.glt"), "TESSIVOW,-1\r\n");
}

TEST_F(FileDialog, ALongDirectoryShowsInFullAfterLoadingAndShortenedAfterAChange) {
  makeDir("TESSIVO/LONGDIR1");
  makeDir("TESSIVO/LONGDIR1/LONGDIR2");
  makeDir("TESSIVO/LONGDIR1/LONGDIR2/LONGDIR3");
  forms::App().Path = "C:\\TESSIVO\\LONGDIR1\\LONGDIR2";
  then([] {
    FrmFileAccess& f = dialog();
    EXPECT_EQ(f.lblCurrentDir.Caption.get(), "c:\\tessivo\\longdir1\\longdir2");
    doubleClickLine(f.dirDirs, "    longdir3");
    // The shortened form keeps the root and the last directory and puts "... " in place of those
    // between.
    EXPECT_EQ(f.lblCurrentDir.Caption.get(), "c:\\... \\longdir3");
    doubleClickLine(f.dirDirs, " tessivo");
    // A short path is shown whole after a change too, so shortening depends on the path and not
    // just on the event.
    EXPECT_EQ(f.lblCurrentDir.Caption.get(), "c:\\tessivo");
    clickOn(f.cmdCancel);
  });
  ShowOpenListDialog();
}

TEST_F(FileDialog, SavingProposesTheOpenListsNameAndANewListThePattern) {
  CurListName = "mine.glt";
  frmMain().lblGroupListNameField.Caption = "c:\\tessivo\\mine.glt";
  then([] {
    EXPECT_EQ(robot::windowText(dialog().hWnd()), "グループリストの保存");
    EXPECT_EQ(dialog().txtFileName.Text.get(), "mine.glt");
    EXPECT_EQ(dialog().txtFileName.SelLength.get(), 8);
    clickOn(dialog().cmdCancel);
  });
  ShowSaveListDialog();

  // Starting a new list drops the name set above, so the next save has only the pattern to
  // propose.
  NewGroupList();
  then([] {
    EXPECT_EQ(dialog().txtFileName.Text.get(), "*.glt");
    clickOn(dialog().cmdCancel);
  });
  ShowSaveListDialog();
}

TEST_F(FileDialog, TheListDialogsLiftAlwaysOnTopWhileUp) {
  AppSettings.EnvWinAlwaysForwardIndicate = FlagOn;
  ApplyAlwaysOnTop();
  then([] {
    EXPECT_FALSE(mainOnTop());
    // The close box must restore the main window just as the buttons do.
    closeBox(dialog());
  });
  ShowOpenListDialog();
  EXPECT_TRUE(mainOnTop());
  EXPECT_TRUE(onTopItemChecked());
}

}  // namespace
}  // namespace app::testing
