/*
 * Drives the menu loop with simulated keys, clicks and clock time, and checks the messages that
 * reach the top window. Since the loop is modal, input meant for an open menu is queued in steps
 * before the key or click that opens it. The checks then read the message log for the commands
 * that arrived and for their order.
 */
#include "platform/gdi/gdi.h"
#include "platform/user/controls/tests/controls_fixture.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_integration.h"
#include "platform/user/menus/menu_layout.h"
#include "platform/user/menus/menu_tracking.h"

namespace user::testing {
namespace {

constexpr UINT kOpen = 101, kSecret = 102, kExit = 103, kPaste = 201, kHelpAbout = 301;

class MenuLoopTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    bar = CreateMenu();
    file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kOpen, "開く(&O&ﾋ)...");
    AppendMenu(file, MF_STRING, kSecret, "隠し(&H)");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, kExit, "終了(&X&ｼ)");
    // The File pop-up now holds 開く at 0, the hidden item at 1, the separator at 2 and 終了 at 3. The
    // tests use these positions, hidden item included.
    setMenuItemHidden(file, kSecret, MF_BYCOMMAND, true);
    view = CreatePopupMenu();
    AppendMenu(view, MF_STRING | MF_CHECKED, kPaste, "貼り付ける(&W&ｶ)\tCtrl+W");
    help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, kHelpAbout, "バージョン情報(&A&ｼ)...");
    AppendMenu(bar, MF_POPUP, file, "ﾌｧｲﾙ(&F&ﾌ)");
    AppendMenu(bar, MF_POPUP, view, "表示(&I&ﾋ)");
    AppendMenu(bar, MF_POPUP, help, "\bﾍﾙﾌﾟ(&H&ﾍ)");
    ASSERT_TRUE(SetMenu(top, bar));
    // Opening "ﾌｧｲﾙ" greys "開く", as the program sets its Enabled states there.
    handlers[top] = [this](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_INITMENUPOPUP && wp == file) EnableMenuItem(file, kOpen, MF_BYCOMMAND | MF_GRAYED);
      return std::nullopt;
    };
  }

  std::vector<WPARAM> commands(UINT message) const {
    std::vector<WPARAM> out;
    for (const Logged& l : log)
      if (l.hwnd == top && l.message == message) out.push_back(l.wParam);
    return out;
  }
  // Gives a position in the log so that two messages can be compared for order. A missing message
  // gives -1, which sorts before everything.
  int firstIndexOf(UINT message, WPARAM wp) const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].hwnd == top && log[i].message == message && log[i].wParam == wp) return static_cast<int>(i);
    return -1;
  }
  RECT barItemOnScreen(int index) const {
    POINT origin = screenPoint(top, 0, 0);
    RECT client;
    GetClientRect(top, &client);
    MenuBarLayout layout = layoutMenuBar(bar, client.right);
    for (const ItemBox& b : layout.items)
      if (b.index == index) {
        RECT r = b.rect;
        // The layout counts from the bar's own top left corner, which lies one bar height above
        // the client origin.
        OffsetRect(&r, origin.x, origin.y - layout.height);
        return r;
      }
    return RECT{};
  }
  static POINT centre(const RECT& r) {
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  // The item `index` of the pop-up menu window now open for `menu`, on the screen.
  static POINT popupItem(HMENU menu, int index) {
    // Looks the window up by class alone, so it is meant for moments when a single pop-up is open.
    HWND window = FindWindow("#32768", nullptr);
    EXPECT_NE(window, 0);
    RECT w;
    GetWindowRect(window, &w);
    for (const ItemBox& b : layoutPopup(menu).items)
      if (b.index == index) {
        POINT c = centre(b.rect);
        return POINT{static_cast<std::int16_t>(c.x + w.left), static_cast<std::int16_t>(c.y + w.top)};
      }
    ADD_FAILURE() << "no item " << index;
    return POINT{};
  }

  HMENU bar = 0, file = 0, view = 0, help = 0;
};

TEST_F(MenuLoopTest, HelpMenuMovesToTheRightEndAndHiddenItemsTakeNoRoom) {
  RECT client;
  GetClientRect(top, &client);
  MenuBarLayout layout = layoutMenuBar(bar, client.right);
  ASSERT_EQ(layout.items.size(), 3u);
  EXPECT_EQ(layout.items[0].rect.left, 0);
  EXPECT_EQ(layout.items[1].rect.left, layout.items[0].rect.right);
  EXPECT_EQ(layout.items[2].index, 2);
  EXPECT_EQ(layout.items[2].rect.right, client.right);
  // The gap before the last item shows that it was pushed to the right end, not just placed after
  // its neighbour.
  EXPECT_GT(layout.items[2].rect.left, layout.items[1].rect.right);

  PopupLayout withHidden = layoutPopup(file);
  EXPECT_EQ(withHidden.items.size(), 3u);  // the hidden item is left out
  setMenuItemHidden(file, kSecret, MF_BYCOMMAND, false);
  EXPECT_EQ(layoutPopup(file).items.size(), 4u);
}

TEST_F(MenuLoopTest, AltLetterOpensAfterInitMenuPopupAndKeysPickAnEnabledItem) {
  steps.push_back([] {
    press(VK_RETURN);  // on "開く", greyed when the pop-up opened: nothing happens
    // Down from 0 passes 1 (hidden) and 2 (separator) and stops at 3.
    press(VK_DOWN);    // past the hidden item and the separator to "終了"
    press(VK_RETURN);
  });
  input::key(VK_MENU, true);
  press('F');
  input::key(VK_MENU, false);
  runUntilIdle();
  EXPECT_EQ(commands(WM_COMMAND), std::vector<WPARAM>{kExit});
  int init = firstIndexOf(WM_INITMENU, bar);
  int popup = firstIndexOf(WM_INITMENUPOPUP, file);
  int selectOpen = firstIndexOf(WM_MENUSELECT, kOpen);
  // Checked first because a missing WM_INITMENU would give -1 and slip through the comparison
  // below.
  ASSERT_GE(init, 0);
  EXPECT_LT(init, popup);
  EXPECT_LT(popup, selectOpen);
  // The loop must leave nothing behind: no pop-up window, no capture and no active tracker.
  EXPECT_EQ(FindWindow("#32768", nullptr), 0);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_FALSE(inMenuLoop());
}

TEST_F(MenuLoopTest, ArrowsWalkTheBarAndEscapeLeavesWithoutACommand) {
  steps.push_back([] {
    press(VK_RIGHT);  // 表示
    press(VK_DOWN);   // its pop-up opens on 貼り付ける
    // The first Escape closes the pop-up and returns to the bar, the second leaves the loop.
    press(VK_ESCAPE);
    press(VK_ESCAPE);
  });
  // F10 highlights the first bar item without opening it, so Right moves along the bar with no
  // pop-up open.
  press(VK_F10);
  runUntilIdle();
  EXPECT_TRUE(commands(WM_COMMAND).empty());
  EXPECT_GE(firstIndexOf(WM_INITMENUPOPUP, view), 0);
  EXPECT_GE(firstIndexOf(WM_MENUSELECT, kPaste), 0);
  EXPECT_FALSE(inMenuLoop());
}

TEST_F(MenuLoopTest, MouseOpensTheBarItemAndClicksAnItem) {
  RECT fileTitle = barItemOnScreen(0);
  POINT p = centre(fileTitle);
  steps.push_back([this] { clickRaw(popupItem(file, 3)); });
  click(p.x, p.y);
  EXPECT_EQ(commands(WM_COMMAND), std::vector<WPARAM>{kExit});
  EXPECT_EQ(FindWindow("#32768", nullptr), 0);

  // A click on a greyed item chooses nothing; a click outside closes the menu.
  log.clear();
  // Item 0 was greyed by the handler from SetUp when the pop-up opened, so the menu stays up and
  // the outside click has something to close.
  steps.push_back([this] { clickRaw(popupItem(file, 0)); });
  steps.push_back([this] { clickRaw(screenPoint(top, 200, 200)); });
  click(p.x, p.y);
  EXPECT_TRUE(commands(WM_COMMAND).empty());
  EXPECT_FALSE(inMenuLoop());
}

TEST_F(MenuLoopTest, SystemMenuCarriesTheProgramsItemsToWmSysCommand) {
  HMENU sys = GetSystemMenu(top, FALSE);
  ASSERT_NE(sys, 0);
  // Each insertion goes directly before item 0xF130, so the four land in order at positions 8 to
  // 11 and the last standard item moves to 12.
  ASSERT_TRUE(InsertMenu(sys, 0xF130, MF_BYCOMMAND, 0xEFFB, "壁紙を貼り付ける"));
  ASSERT_TRUE(InsertMenu(sys, 0xF130, MF_BYCOMMAND, 0xEFFC, "次の壁紙を貼り付ける"));
  ASSERT_TRUE(InsertMenu(sys, 0xF130, MF_BYCOMMAND | MF_SEPARATOR, 0, "SP"));
  ASSERT_TRUE(InsertMenu(sys, 0xF130, MF_BYCOMMAND, 0xEFFF, "つねに手前に表示する"));
  // CheckMenuItem returns the previous state, here unchecked.
  EXPECT_EQ(CheckMenuItem(sys, 0xEFFF, MF_CHECKED), 0);
  // The same handle comes back, so the inserted items are kept.
  EXPECT_EQ(GetSystemMenu(top, FALSE), sys);

  // By the keyboard: Alt+Space, then up from the first item wraps to the end of the menu.
  steps.push_back([] {
    // The first item is highlighted on opening, so the three presses go from 0 to 12, to 11 and
    // then past the separator at 10 to 9, which is 0xEFFC.
    press(VK_UP);  // タスクの切り替え
    press(VK_UP);  // つねに手前に表示する
    press(VK_UP);  // separator skipped
    press(VK_RETURN);
  });
  input::key(VK_MENU, true);
  press(VK_SPACE);
  input::key(VK_MENU, false);
  runUntilIdle();
  EXPECT_EQ(commands(WM_SYSCOMMAND).back(), 0xEFFC);
  int init = firstIndexOf(WM_INITMENUPOPUP, sys);
  ASSERT_GE(init, 0);
  EXPECT_EQ(HIWORD(static_cast<std::uint32_t>(log[static_cast<std::size_t>(init)].lParam)), 1);  // the system menu
  EXPECT_EQ(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);                 // a normal window

  // By the mouse on the system-menu box.
  log.clear();
  RECT w;
  GetWindowRect(top, &w);
  POINT box{static_cast<std::int16_t>(w.left + GetSystemMetrics(SM_CXFRAME) + 4),
            static_cast<std::int16_t>(w.top + GetSystemMetrics(SM_CYFRAME) + 4)};
  // Makes sure that the point really lies on the system-menu box before the click relies on it.
  ASSERT_EQ(SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)), HTSYSMENU);
  steps.push_back([&] { clickRaw(popupItem(sys, 8)); });
  click(box.x, box.y);
  EXPECT_EQ(commands(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MOUSEMENU | HTSYSMENU, 0xEFFB}));

  // By one click on the icon; dragging the icon only moves it.
  ShowWindow(top, SW_MINIMIZE);
  runUntilIdle();
  GetWindowRect(top, &w);
  POINT icon{static_cast<std::int16_t>((w.left + w.right) / 2), static_cast<std::int16_t>((w.top + w.bottom) / 2)};
  // Moves the clock on so that the next click is not paired with an earlier one as a double click.
  kernel::Clock::system().advance(1000);
  log.clear();
  steps.push_back([&] { clickRaw(popupItem(sys, 8)); });
  click(icon.x, icon.y);
  // A press on the icon starts as a move; released in place, it opens the system menu, whose item
  // 8 then sends its command.
  EXPECT_EQ(commands(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MOVE | HTCAPTION, SC_MOUSEMENU | HTSYSMENU, 0xEFFB}));
  EXPECT_TRUE(IsIconic(top));
  kernel::Clock::system().advance(1000);
  log.clear();
  input::mouseMove(icon.x, icon.y);
  input::mouseButton(input::Button::Left, true);
  input::mouseMove(icon.x + 40, icon.y - 30);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  // After a real drag the move is the only command, and no menu opens.
  EXPECT_EQ(commands(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MOVE | HTCAPTION}));
  RECT moved;
  GetWindowRect(top, &moved);
  EXPECT_EQ(moved.left, w.left + 40);

  // A double click restores it: the second click meets the menu the first one opened.
  kernel::Clock::system().advance(1000);
  log.clear();
  POINT again{static_cast<std::int16_t>((moved.left + moved.right) / 2),
              static_cast<std::int16_t>((moved.top + moved.bottom) / 2)};
  input::mouseMove(again.x, again.y);
  // The clock is not advanced between the two clicks, so the second press falls within the
  // double-click time and restoresIcon posts SC_RESTORE.
  for (int i = 0; i < 2; ++i) {
    input::mouseButton(input::Button::Left, true);
    input::mouseButton(input::Button::Left, false);
  }
  runUntilIdle();
  EXPECT_FALSE(IsIconic(top));
  EXPECT_EQ(commands(WM_SYSCOMMAND), (std::vector<WPARAM>{SC_MOVE | HTCAPTION, SC_MOUSEMENU | HTSYSMENU, SC_RESTORE}));
}

TEST_F(MenuLoopTest, ShortcutRunsTheItemAfterItsPopupIsPrepared) {
  SetActiveWindow(top);
  pressWith(VK_CONTROL, 'W');
  runUntilIdle();
  ASSERT_EQ(commands(WM_COMMAND), std::vector<WPARAM>{kPaste});
  // The pop-up gets its WM_INITMENUPOPUP even though it is never shown, which lets the program
  // update item states before the shortcut is judged.
  EXPECT_LT(firstIndexOf(WM_INITMENUPOPUP, view), firstIndexOf(WM_COMMAND, kPaste));

  log.clear();
  // Once greyed, the same shortcut must produce no command.
  EnableMenuItem(view, kPaste, MF_BYCOMMAND | MF_GRAYED);
  pressWith(VK_CONTROL, 'W');
  runUntilIdle();
  EXPECT_TRUE(commands(WM_COMMAND).empty());
}

TEST_F(MenuLoopTest, F1OnAHighlightedItemAsksForItsHelp) {
  std::vector<UINT> helped;
  setMenuHelpHandler([&](HWND owner, UINT item, UINT) {
    EXPECT_EQ(owner, top);
    helped.push_back(item);
  });
  steps.push_back([] { press(VK_F1); });
  input::key(VK_MENU, true);
  press('I');
  input::key(VK_MENU, false);
  runUntilIdle();
  // The handler is kept beyond this test and refers to a local vector, so it has to be removed
  // before the test returns.
  setMenuHelpHandler({});
  EXPECT_EQ(helped, std::vector<UINT>{kPaste});
  EXPECT_TRUE(commands(WM_COMMAND).empty());
}

TEST_F(MenuLoopTest, TrackPopupMenuSendsTheChosenCommand) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 401, "一(&1)");
  AppendMenu(popup, MF_STRING, 402, "二(&2)");
  steps.push_back([] {
    // A free pop-up opens with nothing highlighted, so the first Down reaches 401 and the second
    // 402.
    press(VK_DOWN);
    press(VK_DOWN);
    press(VK_RETURN);
  });
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN, 50, 50, 0, top, nullptr));
  // The loop is already over here; this delivers the posted command.
  runUntilIdle();
  EXPECT_EQ(commands(WM_COMMAND), std::vector<WPARAM>{402});
  // This pop-up belongs to no bar, so the test destroys it itself.
  DestroyMenu(popup);
}

}  // namespace
}  // namespace user::testing
