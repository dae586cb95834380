/*
 * Checks the main window's tool bar: the layout and pictures of its buttons, the pixels of its
 * strip, the help text about it, and what clicking or resting on a button does. The mode tests go
 * round the whole path, from the stored key through a restart to the option bars and menu marks,
 * and back into AppSettings through CaptureMainState.
 */
#include <string>
#include <string_view>
#include <vector>

#include "app/help/help_file_text.h"
#include "app/mainwindow/tests/main_window_fixture.h"
#include "app/mainwindow/window_settings.h"
#include "app/settings/app_constants.h"
#include "app/settings/display_modes.h"
#include "app/settings/profile_keys.h"
#include "platform/gdi/screen.h"

namespace app::testing {
namespace {

class ToolBar : public MainWindowTest {
 protected:
  static MainToolBar& bar() { return frmMain().toolBar; }
  // The option bars that are down and the menu items checked, one character a mode.
  static std::string modesShown() {
    std::string bars, checks;
    // Both strings grow in the same pass, so a column stands for the same mode in each. Tile, the
    // second mode, reads ".x.... .x....".
    for (const DisplayMode& m : DisplayModes()) {
      bars += bar().optionBar(m.value).getNumber("Value") != 0 ? 'x' : '.';
      checks += frmMain().menu(m.menuName).Checked ? 'x' : '.';
    }
    return bars + " " + checks;
  }
};

TEST_F(ToolBar, TheButtonsSitInTheirGroupsWithTheirPictures) {
  std::vector<int> lefts;
  for (forms::CustomControl* b : bar().buttons()) {
    lefts.push_back(b->Left);
    // Control sizes are in twips and pictures in pixels: at 15 twips a pixel, 360 by 330 is 24 by
    // 22.
    EXPECT_EQ(b->Width.get(), 360);
    EXPECT_EQ(b->Height.get(), 330);
    EXPECT_EQ(b->getPicture("PictureUp").size().cx, 24);
    EXPECT_EQ(b->getPicture("PictureDown").size().cy, 22);
    EXPECT_EQ(b->container(), bar().picToolBer[1]);
  }
  // Neighbours in a group are 345 twips apart, one pixel less than a button's width, so their
  // edges overlap. Steps of 465 or 480 separate the groups.
  EXPECT_EQ(lefts, (std::vector<int>{135, 480, 825, 1305, 1650, 2115, 2460, 2925, 3270, 3735, 4080, 4425, 4770, 5115,
                                     5460, 5925, 6270, 6735}));
  // 60 and 62 twips both place the buttons 4 pixels down the strip.
  EXPECT_EQ(robot::screenRect(bar().optIndicateTile.hWnd()).top - robot::screenRect(bar().picToolBer[1]->hWnd()).top,
            4);
}

// The help's tool-bar topic names the buttons as their captions do, left to right.
TEST_F(ToolBar, TheHelpListsTheButtonsByTheirCaptionsInOrder) {
  std::string_view help = HelpFileText();
  std::size_t topic = help.find("@topic toolbar");
  ASSERT_NE(topic, std::string_view::npos);
  // For the last topic the second find gives npos. The length is then still past the end of the
  // text, and substr cuts it to what is there.
  std::string_view body = help.substr(topic, help.find("@topic", topic + 1) - topic);
  std::vector<std::string> listed;
  for (std::size_t at = body.find("\n* "); at != std::string_view::npos; at = body.find("\n* ", at + 1)) {
    std::size_t end = body.find('\n', at + 1);
    // The marker is three characters long. In "\n* Open\n" at is 0 and end is 7, so four
    // characters are taken from position 3.
    listed.emplace_back(body.substr(at + 3, end - at - 3));
  }
  std::vector<std::string> captions;
  for (forms::CustomControl* b : bar().buttons()) captions.push_back(b->Caption.get());
  EXPECT_EQ(listed, captions);
}

TEST_F(ToolBar, AClickRunsTheCommandEvenWhileItsMenuItemIsDisabled) {
  AppSettings.OtherMsgWPChange = FlagOff;
  AppSettings.EnvCaptionTitleIndicate = 1;
  setGroupLines({"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp"}, 0);
  clickOn(bar().cmdIndicateNext);
  EXPECT_EQ(frmMain().lstGroupList.ListIndex, 1);
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");

  setGroupLines({"[C]c:\\windows\\a.bmp"}, -1);
  // The menu's own click handler runs first, so that the item's disabled state is up to date for
  // the check.
  frmMain().menu("mnuIndicate").Click();
  ASSERT_FALSE(frmMain().menu("mnuIndicateNext").Enabled);
  // Resets the caption so that the text expected below can only come from the click.
  frmMain().Caption = "Tessivo";
  robot::advanceClock(1000);
  clickOn(bar().cmdIndicateNext);
  EXPECT_EQ(frmMain().Caption.get(), "Tessivo - 未登録");
}

TEST_F(ToolBar, RestingOnAButtonPopsUpItsCaptionAfterOneSecond) {
  POINT p = centreOf(bar().cmdFileOpen);
  robot::move(p.x, p.y);
  robot::runUntilIdle();
  // The rest totals 900 ms here and 1100 ms after the next step, on either side of the one-second
  // limit.
  robot::advanceClock(900);
  HWND early = robot::findWindow("ToolBoxCaption", nullptr);
  // Before the delay is over the window may be absent or just hidden; both pass.
  EXPECT_TRUE(early == 0 || !IsWindowVisible(early));
  robot::advanceClock(200);
  HWND caption = robot::findWindow("ToolBoxCaption", nullptr);
  ASSERT_NE(caption, 0);
  EXPECT_TRUE(IsWindowVisible(caption));
  RECT r = robot::screenRect(caption);
  EXPECT_GT(r.left, p.x - 1);
  EXPECT_GT(r.top, p.y);
  // The box has the buttons' pale yellow.
  EXPECT_EQ(gdi::Screen::system().surface().at(r.left + 2, r.bottom - 3), 0xFFFFC0u);
}

// The mode of the settings file shows at start-up and is written back at exit;
// a value of no mode shows none and is tile at exit, as before.
TEST_F(ToolBar, TheOptionBarsFollowTheModeFromTheSettings) {
  const std::pair<std::int16_t, const char*> cases[] = {{IndicateCenter, "x..... x....."},
                                                        {IndicateTile, ".x.... .x...."},
                                                        {IndicateFill, "..x... ..x..."},
                                                        {IndicateFit, "...x.. ...x.."},
                                                        {IndicateStretch, "....x. ....x."},
                                                        {IndicateSpan, ".....x .....x"},
                                                        {9, "...... ......"}};
  for (const auto& [mode, shown] : cases) {
    SCOPED_TRACE(mode);
    // The mode goes into the stored key before the restart, since start-up reads it from there.
    WriteIntKey("MainIndicateType", mode);
    restart();
    EXPECT_EQ(modesShown(), shown);
    // Takes the mode back from the menu's check marks, so for 9, where none is set, the record
    // changes to tile.
    CaptureMainState();
    EXPECT_EQ(AppSettings.MainIndicateType, mode == 9 ? IndicateTile : mode);
  }
}

TEST_F(ToolBar, TheStripsGiveTheBarItsRaisedLook) {
  POINT origin{0, 0};
  // Measures from the client area's corner, which leaves the frame and menu out of the row numbers
  // below.
  ClientToScreen(mainWindow(), &origin);
  const gdi::Surface& screen = gdi::Screen::system().surface();
  // A column left of the buttons: white line, grey strip, dark line, grey gap.
  auto at = [&](int y) { return screen.at(origin.x + 3, origin.y + y); };
  EXPECT_EQ(at(0), 0xFFFFFFu);
  EXPECT_EQ(at(1), 0xC0C0C0u);
  EXPECT_EQ(at(29), 0xC0C0C0u);
  EXPECT_EQ(at(30), 0x808080u);
  EXPECT_EQ(at(31), 0xC0C0C0u);
  EXPECT_EQ(at(33), 0xC0C0C0u);
}

}  // namespace
}  // namespace app::testing
