/*
 * Checks the directory, file and drive lists against a temporary drive C:, and the placement and
 * painting of panels and framed forms. FilesForm chains its lists: a new drive sets the directory,
 * and a new directory sets the path of the file list, so one assignment or double click at the top
 * reaches the lists below. The tests read the lists back as text and compare pixels of the virtual
 * screen.
 */
#include <filesystem>
#include <fstream>

#include "forms/combo_box.h"
#include "forms/list_box.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/tests/forms_fixture.h"
#include "forms/statements.h"
#include "forms/threed.h"
#include "platform/kernel/tasks.h"
#include "platform/user/input/cursor.h"

namespace forms::testing {
namespace {

class FilesForm : public Form {
 public:
  FilesForm() : Form("frmFiles") {
    Move(0, 0, 7500, 5000);
    dirDirs.Move(150, 150, 3000, 2400);
    filFiles.Move(3300, 150, 3000, 2400);
    drvDrives.Move(150, 2700, 3000, 400);
    filFiles.Pattern = "*.bmp";
    // Counts each change that goes through and hands the new path to filFiles. A refused path must
    // not get here, which the tests check through changes.
    dirDirs.Change = [this] {
      changes++;
      filFiles.Path = dirDirs.Path.get();
    };
    // Assigning a bare drive such as "c:" moves dirDirs to the current directory on that drive,
    // and its own Change then updates filFiles.
    drvDrives.Change = [this] { dirDirs.Path = drvDrives.Drive.get(); };
  }
  DirListBox& dirDirs = add<DirListBox>("dirDirs");
  FileListBox& filFiles = add<FileListBox>("filFiles");
  DriveListBox& drvDrives = add<DriveListBox>("drvDrives");
  int changes = 0;
};

// Copies a list's rows from 0 to ListCount - 1; an empty list gives an empty vector.
template <class List>
std::vector<std::string> lines(const List& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount.get(); ++i) out.push_back(list.List(i));
  return out;
}

class ListsAndPanelsTest : public FormsTest {};

TEST_F(ListsAndPanelsTest, DirectoryFileAndDriveListsFollowTheDrives) {
  std::filesystem::create_directories(root / "PICS" / "SUB");
  std::ofstream(root / "PICS" / "B.BMP") << "x";
  std::ofstream(root / "PICS" / "A.BMP") << "x";
  std::ofstream(root / "PICS" / "NOTE.TXT") << "x";
  FilesForm form;
  form.Show();
  form.dirDirs.Path = "C:\\PICS";
  EXPECT_EQ(form.changes, 1);
  EXPECT_EQ(form.dirDirs.Path.get(), "c:\\pics");
  // The rows are the path down to the current directory and then its subdirectories, with one
  // blank of indent per level. The current directory is row 1 here, which is also ListIndex.
  EXPECT_EQ(lines(form.dirDirs), (std::vector<std::string>{"c:\\", " pics", "  sub"}));
  EXPECT_EQ(form.dirDirs.ListIndex.get(), 1);
  // Names come in lower case and sorted, though B.BMP was created first, and Pattern leaves out
  // note.txt.
  EXPECT_EQ(lines(form.filFiles), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  form.filFiles.ListIndex = 1;
  EXPECT_EQ(form.filFiles.FileName.get(), "b.bmp");

  robot::pick(form.hWnd(), "  sub", true);
  robot::runUntilIdle();
  EXPECT_EQ(form.dirDirs.Path.get(), "c:\\pics\\sub");
  EXPECT_EQ(form.changes, 2);
  EXPECT_EQ(form.filFiles.ListCount.get(), 0);

  EXPECT_EQ(lines(form.drvDrives).size(), 2u);  // a: and c:
  try {
    // Drive a: is listed but has no disk, so the assignment itself throws 71 and the directory
    // list keeps its path.
    form.drvDrives.Drive = "a:";
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 71);
  }
  EXPECT_EQ(form.dirDirs.Path.get(), "c:\\pics\\sub");
  EXPECT_THROW(form.dirDirs.Path = "C:\\MISSING", RuntimeError);
}

TEST_F(ListsAndPanelsTest, ADoubleClickedDirectoryThatIsGoneIsReportedAndTheListStays) {
  std::filesystem::create_directories(root / "PICS" / "SUB");
  FilesForm form;
  form.Show();
  form.dirDirs.Path = "C:\\PICS";
  // Removed only after the list was filled, so the row for it can still be double-clicked.
  std::filesystem::remove_all(root / "PICS" / "SUB");
  std::string reported;
  // No code of the program is there to catch an error from a double click, so it is shown in a
  // message box. The step must be queued beforehand to answer that box from inside its loop.
  steps.push_back([&] {
    HWND box = robot::messageBoxOnTop();
    ASSERT_NE(box, 0);
    reported = robot::messageBoxText(box);
    robot::press(box, "OK");
  });
  robot::pick(form.hWnd(), "  sub", true);
  robot::runUntilIdle();
  EXPECT_EQ(reported, "パスが見つかりません。");
  EXPECT_EQ(form.dirDirs.Path.get(), "c:\\pics");
  EXPECT_EQ(form.changes, 1);
}

TEST_F(ListsAndPanelsTest, ListsStartInTheRunningTasksDrivesAndDirectories) {
  std::filesystem::create_directories(root / "D" / "PICS");
  std::ofstream(root / "D" / "PICS" / "P.BMP") << "x";
  kernel::Drives::system().map('D', (root / "D").string());
  kernel::Tasks::system().start("DEMO");  // starts on C: in C:\WINDOWS; task 0 is in the root
  // Sets the directory of D:, and ChDrive then makes D: the current drive. Both belong to the DEMO
  // task, and the lists of a new form start from them.
  ChDir("D:\\PICS");
  ChDrive("D");
  FilesForm form;
  form.Show();
  EXPECT_EQ(form.drvDrives.Drive.get(), "d:");
  EXPECT_EQ(form.dirDirs.Path.get(), "d:\\pics");
  EXPECT_EQ(form.filFiles.Path.get(), "d:\\pics");
  EXPECT_EQ(lines(form.filFiles), (std::vector<std::string>{"p.bmp"}));
  form.drvDrives.Drive = "c:";
  EXPECT_EQ(form.dirDirs.Path.get(), "c:\\windows");
  // Task 0 must not notice: its drive is still C: and its directory on D: still the root.
  EXPECT_EQ(kernel::Drives::system().currentDrive(0), 'C');
  EXPECT_EQ(kernel::Drives::system().currentDirectory('D', 0).toString(), "D:\\");
}

class PanelForm : public Form {
 public:
  PanelForm() : Form("frmPanel") {
    // Without a border the client area starts at the corner of the window, so twips in the form
    // convert straight to screen pixels.
    BorderStyle = vbBSNone;
    Move(0, 0, 3000, 1500);
    pnlLabel.Move(150, 150, 1500, 600);
    pnlLabel.BevelOuter = ssBevelRaised;
    pnlLabel.BevelWidth = 2;
    pnlLabel.BackColor = RGB(192, 192, 192);
  }
  SSPanel& pnlLabel = add<SSPanel>("pnlLabel");
};

TEST_F(ListsAndPanelsTest, PositionsInTwipsAndPanelBevelsOnTheScreen) {
  PanelForm form;
  form.Show();
  robot::runUntilIdle();
  RECT r;
  GetWindowRect(form.pnlLabel.hWnd(), &r);
  // 150 / 15 = 10 for the corner, then 1500 / 15 = 100 and 600 / 15 = 40 added for right and
  // bottom.
  EXPECT_EQ(r, (RECT{10, 10, 110, 50}));
  EXPECT_EQ(form.pnlLabel.Width.get(), 1500);
  const gdi::Surface& screen = gdi::Screen::system().surface();
  EXPECT_EQ(screen.at(10, 10), 0xFFFFFFu);   // light on the top left
  EXPECT_EQ(screen.at(11, 11), 0xFFFFFFu);   // two pixels deep
  // The right and bottom of a RECT lie just outside it, so (109, 49) is the last pixel of the
  // panel.
  EXPECT_EQ(screen.at(109, 49), 0x808080u);  // shadow on the bottom right
  EXPECT_EQ(screen.at(60, 30), 0xC0C0C0u);   // the face

  // The hourglass on the Screen object wins over every window's pointer.
  Screen().MousePointer = vbHourglass;
  robot::move(60, 30);
  robot::runUntilIdle();
  EXPECT_EQ(user::currentCursor().system, user::SystemCursor::Wait);
  Screen().MousePointer = vbDefault;
  // Moves by one pixel, since a window chooses its pointer when the mouse moves over it.
  robot::move(61, 30);
  robot::runUntilIdle();
  EXPECT_EQ(user::currentCursor().system, user::SystemCursor::Arrow);

  // A client size asked before the window exists is the client size it gets.
  Form framed("frmFramed");
  framed.BorderStyle = vbFixedSingle;
  framed.setMenus({{"mnuFile", "&File"}, {"mnuFileExit", "E&xit", 1}});
  // 5865 and 5700 twips are 391 by 380 pixels of client area. Border, caption and menu bar have to
  // be added round it when the window is created, so Height ends up larger than ScaleHeight.
  framed.ScaleWidth = 5865;
  framed.ScaleHeight = 5700;
  framed.Show();
  EXPECT_EQ(framed.ScaleWidth.get(), 5865);
  EXPECT_EQ(framed.ScaleHeight.get(), 5700);
  EXPECT_GT(framed.Height.get(), 5700);
  framed.Unload();
}

}  // namespace
}  // namespace forms::testing
