// The classic look of a small window tree against a reference screenshot.
//
// The reference was taken from this test and checked by eye; after a deliberate
// change of the look, run the test with TESSIVO_UPDATE_REFERENCES=1 to write it
// anew, look at it, and commit it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/image_compare.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/user/controls/controls.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/user.h"

namespace {

std::string referencePath() {
  // The reference is looked up in the source tree, so an update overwrites the very file that gets
  // committed.
  return std::string(std::getenv("TESSIVO_SOURCE_DIR")) + "/platform/robot/tests/reference/window_tree.png";
}

LRESULT plainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

TEST(ClassicLook, WindowTreeMatchesItsReferenceScreenshot) {
  // Windows, screen and clock are shared by the whole process, so each is put into a known state
  // first. The virtual clock stands still at 0, which keeps anything driven by timers from
  // changing the picture between runs.
  user::resetSystem();
  gdi::Screen::system().reset();
  // The window below covers 10 to 310 across and 10 to 190 down, so all of it fits, with a strip
  // of desktop around it.
  gdi::Screen::system().resize(320, 200);
  kernel::Clock::system().useVirtual(0);
  user::registerStandardClasses();

  WNDCLASS wc{};
  wc.lpfnWndProc = plainProc;
  // A system colour used as a class brush is passed plus one, because colour numbers start at 0
  // and a zero brush means none.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "LookTest";
  ASSERT_NE(RegisterClass(&wc), 0);

  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101, "開く(&O)");
  AppendMenu(bar, MF_POPUP, file, "ﾌｧｲﾙ(&F&ﾌ)");
  // Grayed so that the disabled look of a menu caption is in the picture too.
  AppendMenu(bar, MF_STRING | MF_GRAYED, 102, "表示(&I)");
  HWND main = CreateWindow("LookTest", "Tessivo - [新規]",
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 10, 10, 300, 180, 0,
                           bar, 0, nullptr);
  ASSERT_NE(main, 0);
  // For child windows the menu argument carries the control ID, here 1 to 5.
  HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 8, 8, 150, 70, main,
                           static_cast<HMENU>(1), 0, nullptr);
  // In CP932 the second byte of 表 is 0x5C, the backslash, so code that handles these paths byte by
  // byte would show up in the picture.
  for (const char* item : {"[T]c:\\windows\\葉.bmp", "[C]c:\\windows\\表.bmp", "[T]a.bmp"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // The list has no LBS_SORT, so lines stay in the order added and index 1 is the second one,
  // drawn as selected.
  SendMessage(list, LB_SETCURSEL, 1, 0);
  CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 170, 8, 80, 24, main, static_cast<HMENU>(2), 0,
               nullptr);
  HWND check = CreateWindow("BUTTON", "手前(&A)", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 170, 40, 100, 20, main,
                            static_cast<HMENU>(3), 0, nullptr);
  SendMessage(check, BM_SETCHECK, 1, 0);
  CreateWindow("STATIC", "壁紙ファイル:", WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 90, 150, 16, main, static_cast<HMENU>(4),
               0, nullptr);
  HWND edit = CreateWindow("EDIT", "10", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 170, 86, 60, 22, main,
                           static_cast<HMENU>(5), 0, nullptr);
  // Activation comes before the focus because activating a window can move the focus to it.
  // Together they put the active caption and the focused edit into the picture.
  SetActiveWindow(main);
  SetFocus(edit);
  // Painting happens through messages, so the surface is complete only once the queue is empty.
  user::runUntilIdle();

  const gdi::Surface& shown = gdi::Screen::system().surface();
  // Only the presence of the variable counts, so even the value 0 switches to writing. The test
  // then reports a skip, as a picture compared with itself would prove nothing.
  if (std::getenv("TESSIVO_UPDATE_REFERENCES")) {
    ASSERT_TRUE(gdi::writePng(shown, referencePath()));
    GTEST_SKIP() << "reference written to " << referencePath();
  }
  auto reference = gdi::readPng(referencePath());
  // Stops here when the reference cannot be read, since the comparison below dereferences it.
  ASSERT_TRUE(reference.has_value()) << referencePath();
  // Glyph rasterisation may move a few edge pixels between FreeType versions.
  gdi::ImageDifference difference = gdi::compareImages(shown, *reference, 8);
  EXPECT_TRUE(difference.matches(40)) << difference.differingPixels << " pixels differ within ("
                                      << difference.where.left << "," << difference.where.top << ")-("
                                      << difference.where.right << "," << difference.where.bottom << ")";
  // Leaves no windows or classes behind for the next test in the process.
  user::resetSystem();
}

}  // namespace
