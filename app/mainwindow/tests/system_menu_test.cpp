/*
 * Drives the main window through its system menu, title bar, minimised icon and file drops with
 * simulated input, then checks the selection, wallpaper, settings and stored keys. Each test first
 * sets AppSettings and the group list, since the chosen action reads them, then sends input and
 * calls runUntilIdle so that deferred work is done before the checks. Answers to message boxes are
 * queued with expectBox ahead of the step that raises them.
 */
#include <string>
#include <vector>

#include "app/mainwindow/system_menu.h"
#include "app/mainwindow/tests/main_window_fixture.h"
#include "app/settings/app_constants.h"
#include "app/settings/profile_keys.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "app/wallpaper/auto_change.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"

namespace app::testing {
namespace {

// The three paths differ, so the wallpaper's path tells which entry was applied. Tests also
// compare the whole list with this one to show that the bracketed marks were left alone.
const std::vector<std::string> ThreeEntries = {"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp",
                                               "[C]c:\\windows\\c.bmp"};

// The helpers read the live window and menu rather than AppSettings, so a test can compare what is
// stored with what is shown.
class SystemMenu : public MainWindowTest {
 protected:
  // FALSE asks for the window's own copy of the menu. TRUE would reset it to the system's default
  // and drop the added items.
  static HMENU systemMenu() { return GetSystemMenu(mainWindow(), FALSE); }
  static bool onTopChecked() { return (GetMenuState(systemMenu(), 0xEFFF, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  static bool topmost() { return (GetWindowLong(mainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  static int selection() { return frmMain().lstGroupList.ListIndex; }
  static POINT titleBar() {
    RECT r = robot::screenRect(mainWindow());
    // The middle column, 8 pixels below the top edge: a window from 100 to 500 gives x = 300.
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>(r.top + 8)};
  }
};

TEST_F(SystemMenu, TheProgramsItemsStandBeforeTheTaskSwitchItem) {
  HMENU h = systemMenu();
  std::vector<std::string> items;
  for (int pos = 0; pos < GetMenuItemCount(h); ++pos) {
    char text[64] = {};
    GetMenuString(h, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    UINT id = GetMenuItemID(h, pos);
    // A separator has the id 0 and no text, so it is listed as a dash.
    items.push_back(id == 0 ? "-" : std::to_string(id) + " " + text);
  }
  std::vector<std::string> expected = {std::to_string(0xEFFB) + " 前の壁紙を貼り付ける",
                                       std::to_string(0xEFFC) + " 次の壁紙を貼り付ける",
                                       std::to_string(0xEFFD) + " 環境の設定...",
                                       std::to_string(0xEFFE) + " その他の設定...",
                                       "-",
                                       std::to_string(0xEFFF) + " つねに手前に表示する",
                                       "-"};
  // The extra one is the system item that must follow. The check also keeps the unsigned
  // subtraction below from wrapping when the menu is too short.
  ASSERT_GE(items.size(), expected.size() + 1);
  // With 16 items and 7 expected, first is 8: items 8 to 14 are compared and item 15 is the one
  // left over.
  std::size_t first = items.size() - expected.size() - 1;
  EXPECT_EQ(std::vector<std::string>(items.begin() + static_cast<long>(first), items.end() - 1), expected);
  // 0xF130 is SC_TASKLIST, which has to remain the last item.
  EXPECT_EQ(GetMenuItemID(h, static_cast<int>(items.size()) - 1), 0xF130u);
}

TEST_F(SystemMenu, ACommandActsOnlyOnceTheSystemHasHandledTheMessage) {
  AppSettings.OtherMsgWPChange = FlagOff;
  setGroupLines(ThreeEntries, 0);
  // SendMessage returns only after the window procedure has finished, so a selection still at 0
  // shows that the command was put off until the message loop runs.
  SendMessage(mainWindow(), WM_SYSCOMMAND, 0xEFFC, 0);
  EXPECT_EQ(selection(), 0);
  robot::runUntilIdle();
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");

  robot::chooseSystemMenu(mainWindow(), "前の壁紙を貼り付ける");
  robot::runUntilIdle();
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
}

TEST_F(SystemMenu, AlwaysOnTopFollowsTheSettingAndIsStoredAtOnce) {
  EXPECT_EQ(onTopChecked(), isOn(AppSettings.EnvWinAlwaysForwardIndicate));
  EXPECT_EQ(topmost(), isOn(AppSettings.EnvWinAlwaysForwardIndicate));
  for (std::int16_t expected : {FlagOn, FlagOff}) {
    // Starts each pass from the opposite value so that the click has something to change. If the
    // setting is on at first, it is switched off here and the click turns it on again.
    if (isOn(AppSettings.EnvWinAlwaysForwardIndicate) == isOn(expected)) ToggleAlwaysOnTop();
    robot::chooseSystemMenu(mainWindow(), "つねに手前に表示する");
    robot::runUntilIdle();
    EXPECT_EQ(AppSettings.EnvWinAlwaysForwardIndicate, expected);
    // Nothing saves or exits in between, so the click itself must have written the key.
    EXPECT_EQ(ReadIntKey("EnvWinAlwaysForwardIndicate"), expected);
    EXPECT_EQ(onTopChecked(), isOn(expected));
    EXPECT_EQ(topmost(), isOn(expected));
  }
}

TEST_F(SystemMenu, ARightClickOnTheTitleBarOrTheIconRunsTheChosenAction) {
  AppSettings.OtherMsgWPChange = FlagOff;
  // Action 1 steps to the next entry: the title bar click moves the selection from 0 to 1, the
  // icon click from 1 to 2.
  AppSettings.EnvIconRightClickSetting = 1;
  setGroupLines(ThreeEntries, 0);
  POINT title = titleBar();
  robot::rightClick(title.x, title.y);
  robot::runUntilIdle();
  EXPECT_EQ(selection(), 1);

  frmMain().WindowState = forms::vbMinimized;
  robot::runUntilIdle();
  // While the window is minimised its rectangle is that of the icon.
  RECT icon = robot::screenRect(mainWindow());
  // The icon is the program's own, with its brush stripes, over the places of the window's controls.
  int yellow = 0;
  for (int y = icon.top; y < icon.bottom; ++y)
    for (int x = icon.left; x < icon.right; ++x) yellow += gdi::Screen::system().surface().at(x, y) == 0xFFFF00u;
  // MainIcon draws 66 yellow pixels, 22 columns of 3, so the bound leaves room while still failing
  // if the icon is missing or covered.
  EXPECT_GT(yellow, 20);
  robot::rightClick((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
  robot::runUntilIdle();
  EXPECT_EQ(selection(), 2);
  EXPECT_EQ(wallpaper(), "c:\\windows\\c.bmp");
}

TEST_F(SystemMenu, TheToggleActionSwitchesTheWallpapersModeAndKeepsTheEntrysMark) {
  AppSettings.EnvIconRightClickSetting = 2;
  setGroupLines(ThreeEntries, 0);
  // Starts in centre mode, so the first click must give tile and the second centre again.
  ApplyWallpaper("c:\\windows\\a.bmp", IndicateCenter);
  for (bool tiledNow : {true, false}) {
    robot::advanceClock(1000);  // two clicks, not a double click
    POINT title = titleBar();
    robot::rightClick(title.x, title.y);
    robot::runUntilIdle();
    EXPECT_EQ(tiled(), tiledNow);
    EXPECT_EQ(tileWallpaper(), tiledNow ? "1" : "0");
  }
  EXPECT_EQ(groupLines(), ThreeEntries);

  // With no entry selected the file list's selection is offered instead.
  const std::string offer = "グループリストから壁紙ファイルが選択されていません. ファイルリストから選択しますか？";
  setGroupLines(ThreeEntries, -1);
  setFileList("c:\\windows", {"leaves.bmp"}, 0);
  // Queued before the call because ToggleCentreTile asks while it runs. No leaves the wallpaper
  // alone, Yes takes leaves.bmp.
  expectBox(offer, No);
  ToggleCentreTile();
  EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
  expectBox(offer, Yes);
  ToggleCentreTile();
  EXPECT_EQ(wallpaper(), "c:\\windows\\leaves.bmp");
  EXPECT_TRUE(tiled());

  // Action 3 stops the automatic change and stores it.
  AppSettings.EnvIconRightClickSetting = 3;
  // Set in memory only, so the stored FlagOff read below must come from the action.
  AppSettings.EnvWPChangeFixedTime = FlagOn;
  robot::advanceClock(1000);
  POINT title = titleBar();
  robot::rightClick(title.x, title.y);
  robot::runUntilIdle();
  EXPECT_EQ(ReadIntKey("EnvWPChangeFixedTime"), FlagOff);
}

TEST_F(SystemMenu, OfThreeDroppedFilesTheFirstBecomesTheWallpaperTiled) {
  AppSettings.OtherMsgWPChange = FlagOn;  // a drop asks nothing
  setGroupLines(ThreeEntries, 1);
  // Five minutes on, the minute count is no longer 0, so the equality below cannot hold merely
  // because both sides are 0.
  kernel::Clock::system().advance(5 * 60000);
  LastChangeMinute = 0;
  POINT p = centreOf(frmMain().lstGroupList);
  // The files are given out of alphabetical order, which tells the first one dropped from the
  // first one by name.
  robot::drop(p.x, p.y, {host("WINDOWS/c.bmp"), host("WINDOWS/a.bmp"), host("WINDOWS/b.bmp")});
  robot::runUntilIdle();
  EXPECT_EQ(wallpaper(), "C:\\WINDOWS\\c.bmp");
  EXPECT_TRUE(tiled());
  EXPECT_EQ(LastChangeMinute, MinuteCount());
  EXPECT_NE(LastChangeMinute, 0);
  EXPECT_EQ(groupLines(), ThreeEntries);
}

TEST_F(SystemMenu, TheQuitActionAndTheSystemsCloseEndTheProgramThroughTheHook) {
  AppSettings.OtherMsgEnd = FlagOn;
  AppSettings.EnvIconRightClickSetting = 5;
  expectBox("Tessivo を終了しますか？", No);
  POINT title = titleBar();
  robot::rightClick(title.x, title.y);
  robot::runUntilIdle();
  // An assertion, because the second half needs the form still loaded after the answer No.
  ASSERT_TRUE(frmMain().loaded());

  expectBox("Tessivo を終了しますか？", Yes);
  // The end of the program arrives as an exception. The message loop runs inside the same block
  // because the close may be carried out only there.
  EXPECT_THROW(
      {
        robot::chooseSystemMenu(mainWindow(), "閉じる(C)");
        robot::runUntilIdle();
      },
      forms::EndProgram);
  EXPECT_FALSE(frmMain().loaded());
  EXPECT_EQ(ReadIntKey("MainWindowState"), 0);
}

}  // namespace
}  // namespace app::testing
