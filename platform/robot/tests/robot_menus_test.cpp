/*
 * Checks that the robot finds a command by its caption in pop-ups of 3, 8 and 15 items on one menu
 * bar. For each, chooseMenu posts the command, runUntilIdle delivers it, and the window procedure
 * stores its ID in a variable shared with the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/robot/robot.h"
#include "platform/user/controls/controls.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/user.h"

namespace {

WPARAM chosen = 0;

LRESULT menuOwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) chosen = wp;
  return DefWindowProc(hwnd, msg, wp, lp);
}

// A pop-up's menu state carries its item count in the high byte; with eight or
// more items that count must not read as a separator.
TEST(RobotMenus, PopupsOfAnySizeAreFoundByCaption) {
  user::resetSystem();
  gdi::Screen::system().reset();
  kernel::Clock::system().useVirtual(0);
  user::registerStandardClasses();
  WNDCLASS wc{};
  wc.lpfnWndProc = menuOwnerProc;
  wc.lpszClassName = "MenuOwner";
  ASSERT_NE(RegisterClass(&wc), 0);

  HMENU bar = CreateMenu();
  for (int size : {3, 8, 15}) {
    HMENU popup = CreatePopupMenu();
    // IDs tell the pop-ups apart although their captions repeat: "item 2" is 302, 802 or 1502.
    for (int i = 1; i <= size; ++i)
      AppendMenu(popup, MF_STRING, static_cast<UINT>(size * 100 + i), ("item " + std::to_string(i)).c_str());
    AppendMenu(bar, MF_POPUP, popup, ("size " + std::to_string(size)).c_str());
  }
  HWND owner = CreateWindow("MenuOwner", "menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar, 0, nullptr);
  for (int size : {3, 8, 15}) {
    // Cleared so that the previous round's command cannot pass for this one.
    chosen = 0;
    robot::chooseMenu(owner, "size " + std::to_string(size) + "/item 2");
    // The command is only posted, so it must be dispatched before the check.
    robot::runUntilIdle();
    EXPECT_EQ(chosen, size * 100 + 2) << size;
  }
  user::resetSystem();
}

}  // namespace
