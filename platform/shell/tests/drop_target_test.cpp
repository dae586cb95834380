/*
 * Drops files over a child window and reads the posted WM_DROPFILES back through the DragQuery
 * calls. The child never accepts files itself, so a drop arrives only once DragAcceptFiles has
 * marked the frame around it. Each test then compares the paths in the handle with the drives
 * mapped, since a drive must appear only when a file is asked for.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/shell/shell.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace {

using kernel::testing::ScratchDrive;

class DropTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    // Windows and queued messages outlive a test unless the system is reset, so this runs both
    // before and after each one.
    user::resetSystem();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DropTest";
    RegisterClass(&wc);
    frame = CreateWindow("DropTest", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, 0, 0, 0, nullptr);
    // Lies inside the frame, so a point over it finds the child first and dropTarget has to climb
    // to the parent.
    child = CreateWindow("DropTest", "child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, frame, 0, 0, nullptr);
    drive.write("WINDOWS/LEAVES.BMP", "BM");
    drive.write("WINDOWS/ARCHES.BMP", "BM");
  }
  void TearDown() override { user::resetSystem(); }

  // The point 5 pixels into the child's client area, on the screen.
  POINT overChild() const {
    POINT p{5, 5};
    ClientToScreen(child, &p);
    return p;
  }

  ScratchDrive drive;
  HWND frame = 0;
  HWND child = 0;
};

// Covers the climb to the accepting ancestor, the skipping of a missing file between two good
// ones, and the drop point being given in the frame's coordinates rather than the child's.
TEST_F(DropTarget, FilesDroppedOnAChildReachTheNearestAcceptingAncestor) {
  DragAcceptFiles(frame, TRUE);
  EXPECT_TRUE(GetWindowLong(frame, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  ASSERT_TRUE(shell::dropFiles(
      overChild(), {drive.host("WINDOWS/LEAVES.BMP"), "/nowhere/on/a/drive.bmp", drive.host("WINDOWS/ARCHES.BMP")}));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, frame);
  EXPECT_EQ(msg.message, WM_DROPFILES);
  HDROP drop = msg.wParam;
  ASSERT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);  // the missing file is left out
  char buffer[256];
  UINT n = DragQueryFile(drop, 0, buffer, 255);
  EXPECT_EQ(std::string(buffer, n), "C:\\WINDOWS\\LEAVES.BMP");
  POINT at;
  EXPECT_TRUE(DragQueryPoint(drop, &at));
  POINT expected = overChild();
  // The same screen point as the drop, turned into the client area of the frame, because the frame
  // is the target and not the child under the pointer.
  ScreenToClient(frame, &expected);
  EXPECT_EQ(at, expected);
  DragFinish(drop);
}

// Its folder becomes a drive; nothing is mapped while no window takes the drop.
TEST_F(DropTarget, AFileFromOutsideEveryDriveArrivesOnADriveOfItsOwn) {
  base::testing::TempDir outside;
  std::string picture = outside / "Sunset at sea.bmp";
  std::fclose(std::fopen(picture.c_str(), "wb"));

  // No window accepts files yet, so dropFiles returns before it looks at the path and D: stays
  // free.
  EXPECT_FALSE(shell::dropFiles(overChild(), {picture}));
  EXPECT_FALSE(kernel::Drives::system().isPresent('D'));

  DragAcceptFiles(frame, TRUE);
  ASSERT_TRUE(shell::dropFiles(overChild(), {picture}));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  char buffer[256];
  UINT n = DragQueryFile(msg.wParam, 0, buffer, 255);
  std::string dosPath(buffer, n);
  DragFinish(msg.wParam);
  // Only the folder is mapped, so the file sits directly under the root of the new drive.
  EXPECT_EQ(dosPath.substr(0, 3), "D:\\");
  EXPECT_EQ(kernel::Drives::system().resolve(dosPath).hostPath, picture);
}

// Only the folder of a file a program asks for becomes a drive: of a drop from
// 40 folders, the program that takes the first adds one drive.
TEST_F(DropTarget, ADropFromManyFoldersAddsOnlyTheDrivesOfTheFilesTaken) {
  base::testing::TempDir outside;
  std::vector<std::string> pictures;
  // Far more folders than there are letters from D: to Z: (23), so mapping each one at drop time
  // could not work.
  for (int k = 0; k < 40; ++k) {
    std::string folder = outside / ("f" + std::to_string(k));
    mkdir(folder.c_str(), 0755);
    pictures.push_back(folder + "/P.BMP");
    std::fclose(std::fopen(pictures.back().c_str(), "wb"));
  }
  // Comes after the 40 outside files (indexes 0 to 39), so it has index 40 and the count is 41.
  pictures.push_back(drive.host("WINDOWS/LEAVES.BMP"));
  DragAcceptFiles(frame, TRUE);
  ASSERT_TRUE(shell::dropFiles(overChild(), pictures));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  HDROP drop = msg.wParam;
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 41u);
  // Counting the files must not map anything, and neither must reading the one that is already on
  // C:.
  EXPECT_FALSE(kernel::Drives::system().isPresent('D'));
  char buffer[256];
  UINT n = DragQueryFile(drop, 40, buffer, 255);
  EXPECT_EQ(std::string(buffer, n), "C:\\WINDOWS\\LEAVES.BMP");
  EXPECT_FALSE(kernel::Drives::system().isPresent('D'));
  // The length query already needs the path and so adds the drive. Asking again must give the same
  // D: path and not use up E:.
  for (int again = 0; again < 2; ++again) {
    // D:\P.BMP is 8 characters, the closing zero not counted.
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 8u);
    n = DragQueryFile(drop, 0, buffer, 255);
    EXPECT_EQ(std::string(buffer, n), "D:\\P.BMP");
  }
  EXPECT_FALSE(kernel::Drives::system().isPresent('E'));
  DragFinish(drop);
}

// Three drops fail in turn: no window accepts, then the only file is missing, then the frame has
// stopped accepting. The queue must be empty at the end, so a false result also means that no
// message was left behind.
TEST_F(DropTarget, NothingIsPostedWithoutAnAcceptingWindowOrAFileOnADrive) {
  EXPECT_FALSE(shell::dropFiles(overChild(), {drive.host("WINDOWS/LEAVES.BMP")}));
  DragAcceptFiles(frame, TRUE);
  EXPECT_FALSE(shell::dropFiles(overChild(), {"/nowhere/on/a/drive.bmp"}));
  DragAcceptFiles(frame, FALSE);
  EXPECT_FALSE(GetWindowLong(frame, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_FALSE(shell::dropFiles(overChild(), {drive.host("WINDOWS/LEAVES.BMP")}));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
}

}  // namespace
