/*
 * Drives the main window's directory and file lists with a simulated mouse and keyboard, and
 * checks what they show and what a drag or a double click does to the wallpaper, the group list
 * and the title. The fixture makes C:\PICS the current directory and refreshes the lists; the
 * tests then act through robot calls and let pending messages run before they read results. A
 * message box holds up the action that raises it, so its answer is queued with expectBox
 * beforehand.
 */
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/mainwindow/file_lists.h"
#include "app/mainwindow/tests/main_window_fixture.h"
#include "app/settings/app_constants.h"
#include "platform/kernel/drives.h"

namespace app::testing {
namespace {

class FileLists : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    makeDir("PICS");
    makeDir("PICS/SUB");
    writeBitmap("PICS/rose.bmp");
    // The capitals are deliberate: the list is expected to show "lily.bmp", in lower case and
    // ahead of rose.bmp.
    writeBitmap("PICS/Lily.BMP");
    writeFile("PICS/notes.txt", "x");
    kernel::Drives::system().setCurrentDirectory("C:\\PICS");
    RefreshFileLists();
  }
  static std::vector<std::string> fileLines() { return robot::listItems(frmMain().lstFileList.hWnd()); }
  static std::vector<std::string> dirLines() { return robot::listItems(frmMain().lstDirList.hWnd()); }
  static std::string dirLabel() { return frmMain().pnlDirLabel.Caption; }
  static void doubleClickDir(const std::string& line) {
    robot::pick(mainWindow(), line, true);
    robot::runUntilIdle();
  }
  // The screen point of a line of a list box.
  static POINT lineOf(const forms::ListBox& list, int index) {
    RECT r = robot::screenRect(list.hWnd());
    int height = static_cast<int>(SendMessage(list.hWnd(), LB_GETITEMHEIGHT, 0, 0));
    return POINT{static_cast<std::int16_t>(r.left + 20),
                 static_cast<std::int16_t>(r.top + 2 + height * index + height / 2)};
  }
};

TEST_F(FileLists, TheListsShowTheCurrentDirectorysBitmapsSubdirectoriesAndDrives) {
  EXPECT_EQ(dirLabel(), "c:\\pics");
  EXPECT_EQ(fileLines(), (std::vector<std::string>{"lily.bmp", "rose.bmp"}));
  EXPECT_EQ(dirLines(), (std::vector<std::string>{"[-a-]", "[-c-]", "[..]", "[sub]"}));
  doubleClickDir("[sub]");
  EXPECT_EQ(dirLabel(), "c:\\pics\\sub");
  EXPECT_TRUE(fileLines().empty());
  doubleClickDir("[..]");
  EXPECT_EQ(dirLabel(), "c:\\pics");

  // Directories whose lines look like a drive's but are not of its exact form "[-x-]".
  for (const char* name : {"-XY", "-1-"}) {
    SCOPED_TRACE(name);
    // "-XY" is listed as "[-xy]", without the closing "-]", and "-1-" as "[-1-]", with a digit for
    // the letter. The lists are refreshed because the directory is newer than the last listing,
    // and in.bmp shows that it was really entered.
    makeDir(std::string("PICS/") + name);
    writeBitmap(std::string("PICS/") + name + "/in.bmp");
    RefreshFileLists();
    doubleClickDir("[" + text::toLower(name) + "]");
    EXPECT_EQ(dirLabel(), "c:\\pics\\" + text::toLower(name));
    EXPECT_EQ(fileLines(), std::vector<std::string>{"in.bmp"});
    doubleClickDir("[..]");
  }
}

// Every extension of a picture the desktop shows, in either case, in one
// list sorted by name; other files, and near misses, are left out. A host
// name the system cannot hold keeps its extension under its alias.
TEST_F(FileLists, EveryPictureIsListedWhateverTheCaseOfItsExtension) {
  makeDir("ALL");
  const std::vector<std::string> extensions = {"bmp", "dib",  "jpg",  "jpeg", "jpe", "png", "webp",
                                               "gif", "heic", "heif", "avif", "jxl", "tif", "tiff"};
  // Fourteen extensions in two cases make 28 names; the picture with the alias is the 29th line.
  std::vector<std::string> expected;
  for (const std::string& ext : extensions) {
    writeFile("ALL/lower." + ext, "x");
    writeFile("ALL/UPPER." + text::toUpper(ext), "x");
    expected.push_back("lower." + ext);
    expected.push_back("upper." + ext);
  }
  for (const char* other : {"notes.txt", "photo.jp", "photo.jpegx", "photo.tif.bak", "raw.cr2"})
    writeFile(std::string("ALL/") + other, "x");
  drive.write("ALL/\xF0\x9F\x8C\x85 sunset.webp", "x");  // UTF-8, no CP932 name
  kernel::Drives::system().setCurrentDirectory("C:\\ALL");
  RefreshFileLists();
  std::vector<std::string> lines = fileLines();
  // Stops the test here on a wrong count, since lines.back() below needs a list that is not empty.
  ASSERT_EQ(lines.size(), expected.size() + 1);
  std::sort(expected.begin(), expected.end());
  // The alias is taken from the list itself, so the comparison cannot fail on it; its form is
  // checked separately below.
  expected.push_back(lines.back());  // "~" sorts after the letters
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(lines.back().starts_with("~") && lines.back().ends_with(".webp")) << lines.back();
}

TEST_F(FileLists, ADriveWithoutADiskIsNamedInFullWidthAndTheOldDirectoryStays) {
  // One box is queued a round, for Retry as well: a second box would find no step left and fail
  // the test.
  for (const std::string& answer : {Cancel, std::string("再試行(R)")}) {
    expectBox("ドライブ Ａ の準備ができていません。", answer);
    doubleClickDir("[-a-]");
    EXPECT_EQ(dirLabel(), "c:\\pics");
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"lily.bmp", "rose.bmp"}));
  }
  // A directory gone since the listing takes the same path, named by the line's third character.
  ::rmdir(host("PICS/SUB").c_str());
  // The third character of "[-a-]" is the drive letter, but that of "[sub]" is "u", hence drive Ｕ
  // in the text.
  expectBox("ドライブ Ｕ の準備ができていません。", Cancel);
  doubleClickDir("[sub]");
  EXPECT_EQ(dirLabel(), "c:\\pics");
  // The failed change also lists the directory anew, so the line of the removed one is gone.
  EXPECT_EQ(dirLines(), (std::vector<std::string>{"[-a-]", "[-c-]", "[..]"}));
}

TEST_F(FileLists, AFileDraggedOntoTheGroupListIsAddedAndElsewhereNothing) {
  FrmMain& f = frmMain();
  AppSettings.MainIndicateType = IndicateCenter;
  setGroupLines({}, -1);
  // Index 1 is rose.bmp, as lily.bmp sorts first.
  POINT from = lineOf(f.lstFileList, 1);
  POINT elsewhere = centreOf(f.pnlDirLabel);
  robot::drag(from.x, from.y, elsewhere.x, elsewhere.y);
  robot::runUntilIdle();
  EXPECT_TRUE(groupLines().empty());

  // Pressing and releasing without moving adds nothing either.
  robot::advanceClock(1000);
  robot::click(from.x, from.y);
  robot::runUntilIdle();
  EXPECT_TRUE(groupLines().empty());

  robot::advanceClock(1000);
  POINT onto = centreOf(f.lstGroupList);
  robot::drag(from.x, from.y, onto.x, onto.y);
  robot::runUntilIdle();
  // The "[C]" comes from the centre mode set at the top of the test.
  EXPECT_EQ(groupLines(), (std::vector<std::string>{"[C]c:\\pics\\rose.bmp"}));
  EXPECT_TRUE(ListModified);
}

// The file list's DragIcon is the picture in use during a drag. Those of the group list and the
// directory list serve here as the hand and the sheet it is switched between.
TEST_F(FileLists, TheDraggedFileShowsTheHandOverTheGroupListAndTheSheetElsewhere) {
  FrmMain& f = frmMain();
  GroupListDragOver(forms::vbEnter);
  EXPECT_TRUE(f.lstFileList.DragIcon.get() == f.lstGroupList.DragIcon.get());
  GroupListDragOver(forms::vbOver);
  EXPECT_TRUE(f.lstFileList.DragIcon.get() == f.lstGroupList.DragIcon.get());
  GroupListDragOver(forms::vbLeave);
  EXPECT_TRUE(f.lstFileList.DragIcon.get() == f.lstDirList.DragIcon.get());
  // The two pictures must differ, or the comparisons above would prove nothing.
  EXPECT_FALSE(f.lstGroupList.DragIcon.get() == f.lstDirList.DragIcon.get());
}

TEST_F(FileLists, DoubleClicksDoWhatTheSettingsSay) {
  AppSettings.MainIndicateType = IndicateTile;
  AppSettings.OtherMsgWPChange = FlagOn;  // the file list never asks
  AppSettings.OtherMsgGroupListDelete = FlagOff;
  AppSettings.EnvFileListWPChange = FlagOn;
  AppSettings.EnvFileListLoad = FlagOn;
  setGroupLines({}, -1);
  robot::pick(mainWindow(), "rose.bmp", true);
  robot::runUntilIdle();
  // One double click did both things: it pasted the picture and added it to the group list, each
  // in the tile mode.
  EXPECT_EQ(wallpaper(), "c:\\pics\\rose.bmp");
  EXPECT_TRUE(tiled());
  EXPECT_EQ(groupLines(), (std::vector<std::string>{"[T]c:\\pics\\rose.bmp"}));

  // The group list: pasted, then removed.
  AppSettings.OtherMsgWPChange = FlagOff;
  AppSettings.EnvGroupListWPChange = FlagOn;
  AppSettings.EnvGroupListDelete = FlagOn;
  // The line's own "[C]" decides how it is pasted: MainIndicateType is still tile, yet tiled() is
  // false afterwards.
  setGroupLines({"[C]c:\\pics\\lily.bmp"}, -1);
  robot::advanceClock(1000);
  robot::pick(mainWindow(), "[C]c:\\pics\\lily.bmp", true);
  robot::runUntilIdle();
  EXPECT_EQ(wallpaper(), "c:\\pics\\lily.bmp");
  EXPECT_FALSE(tiled());
  EXPECT_TRUE(groupLines().empty());
}

TEST_F(FileLists, TheTitleFollowsTheGroupListsSelectionByMouseAndKeys) {
  AppSettings.EnvCaptionTitleIndicate = 1;
  setGroupLines({"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp"}, -1);
  robot::pick(mainWindow(), "[C]c:\\windows\\a.bmp", false);
  robot::runUntilIdle();
  EXPECT_EQ(frmMain().Caption.get(), "Tessivo - c:\\windows\\a.bmp");
  // The click left the focus in the group list, so the key moves its selection from the first line
  // to the second. The title shows the path without the "[C]" or "[T]".
  robot::key("down");
  robot::runUntilIdle();
  EXPECT_EQ(frmMain().Caption.get(), "Tessivo - c:\\windows\\b.bmp");
}

}  // namespace
}  // namespace app::testing
