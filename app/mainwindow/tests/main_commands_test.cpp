#include <string>
#include <vector>

#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/tests/main_window_fixture.h"
#include "app/settings/app_constants.h"
#include "app/settings/display_modes.h"
#include "platform/help/help.h"
#include "platform/kernel/program_start.h"

namespace app::testing {
namespace {

// The trailing blanks in these texts matter: expectBox compares the whole string.
const std::string SelectFile = "ファイルリストから壁紙ファイルを選択してください. ";
const std::string SelectEntry = "グループリストから壁紙ファイルを選択してください. ";
const std::string SelectEither = "グループリストまたは、ファイルリストから壁紙ファイルを選択してください. ";
const std::string ListFull = "グループファイルの最大登録件数を越えています. ";
const std::string MayNotFit = "すべての壁紙ファイルをグループファイルに登録できない可能性があります、よろしいですか？";

class MainCommands : public MainWindowTest {
 protected:
  static bool enabled(const char* item) { return frmMain().menu(item).Enabled; }
};

TEST_F(MainCommands, OpeningTheMenusSetsTheEnabledStatesFromTheSelections) {
  struct Case {
    int entries;
    int entry;  // selected entry, -1 none
    int file;   // selected file, -1 none
    bool removeAndEdit, add, previousAndNext;
  } cases[] = {
      {0, -1, -1, false, false, false}, {3, 1, 0, true, true, true},    {3, -1, 0, false, true, false},
      {99, 98, 0, true, true, true},    {100, 0, 0, true, false, true}, {100, 0, -1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.entries << " entries, entry " << c.entry << ", file " << c.file);
    setGroupLines(entries(c.entries), c.entry);
    setFileList("c:\\windows", files(3), c.file);
    frmMain().menu("mnuFile").Click();
    frmMain().menu("mnuIndicate").Click();
    EXPECT_EQ(enabled("mnuFileListDelete"), c.removeAndEdit);
    EXPECT_EQ(enabled("mnuFileEdit"), c.removeAndEdit);
    EXPECT_EQ(enabled("mnuFileListLoad"), c.add);
    EXPECT_EQ(enabled("mnuFileListAllLoad"), c.add);
    EXPECT_EQ(enabled("mnuIndicatePrev"), c.previousAndNext);
    EXPECT_EQ(enabled("mnuIndicateNext"), c.previousAndNext);
  }
  // A person cannot choose a disabled item; the tool bar's button still adds.
  setGroupLines(entries(100), 0);
  EXPECT_THROW(choose("mnuFileListLoad"), robot::Failure);
}

// Runs each command with nothing selected. Turning the other messages off removes the hint but not
// the edit command's question, which is queued in both rounds.
TEST_F(MainCommands, HintsForMissingSelectionsShowOnlyWhileOtherMessagesAreOn) {
  struct Case {
    void (*command)();
    std::string question;  // answered Yes; "" for none
    std::string hint;
  } cases[] = {
      {AddFileCommand, "", SelectFile},
      {AddAllFilesCommand, "", SelectFile},
      {DeleteEntryCommand, "", SelectEntry},
      {EditWallpaperCommand, "グループリストから壁紙ファイルが選択されていません. ファイルリストを検索しますか？",
       SelectEither},
  };
  // With no program name the edit command returns without asking, so one is set to get as far as
  // the question.
  AppSettings.OtherFileEditToolNameField = "c:\\paint.exe";
  AppSettings.OtherMsgGroupListDelete = FlagOff;
  for (std::int16_t hints : {FlagOn, FlagOff}) {
    AppSettings.OtherMsgOther = hints;
    for (const Case& c : cases) {
      setGroupLines(entries(2), -1);
      setFileList("c:\\windows", files(2), -1);
      if (!c.question.empty()) expectBox(c.question, Yes);
      if (hints == FlagOn) expectBox(c.hint, OK);
      c.command();
      // A command that finds no selection must leave the list as it was.
      EXPECT_EQ(groupLines(), entries(2));
    }
  }
}

TEST_F(MainCommands, AddAllStopsAtTheLimitAndAsksWhenTheFilesMayNotFit) {
  AppSettings.OtherMsgOther = FlagOn;
  // 95 + 10: the question, then five added and five refused one by one.
  setGroupLines(entries(95), -1);
  // The fourth file is selected so that the test can tell whether adding all of them disturbs the
  // selection.
  setFileList("c:\\windows", files(10), 3);
  expectBox(MayNotFit, Yes);
  // The list holds 100, so 95 + 10 leaves five files over, and each of them brings its own box.
  for (int i = 0; i < 5; ++i) expectBox(ListFull, OK);
  AddAllFilesCommand();
  ASSERT_EQ(groupLines().size(), 100u);
  // Files go in from the top of the list: f0 to f4 take places 95 to 99.
  EXPECT_EQ(groupLines()[99], "[T]c:\\windows\\f4.bmp");
  EXPECT_EQ(frmMain().lstFileList.ListIndex, 3);

  // No to the question adds nothing.
  setGroupLines(entries(95), -1);
  expectBox(MayNotFit, No);
  AddAllFilesCommand();
  EXPECT_EQ(groupLines().size(), 95u);

  // 99 + 1: no question, the file is added.
  setGroupLines(entries(99), -1);
  setFileList("c:\\windows", files(1), 0);
  // 99 + 1 is exactly 100, so a question here would be one too early and would fail for want of a
  // step.
  AddAllFilesCommand();
  ASSERT_EQ(groupLines().size(), 100u);
  EXPECT_EQ(groupLines()[99], "[T]c:\\windows\\f0.bmp");
}

TEST_F(MainCommands, DeleteAsksFirstAndRemovesOnlyTheEntry) {
  AppSettings.OtherMsgGroupListDelete = FlagOn;
  setGroupLines(entries(3), 1);
  expectBox("壁紙を削除しますか？", No);
  DeleteEntryCommand();
  EXPECT_EQ(groupLines().size(), 3u);
  expectBox("壁紙を削除しますか？", Yes);
  DeleteEntryCommand();
  EXPECT_EQ(groupLines(), (std::vector<std::string>{entries(3)[0], entries(3)[2]}));
  // The index stays at 1 after the removal, which now selects the entry that followed the deleted
  // one.
  EXPECT_EQ(frmMain().lstGroupList.ListIndex, 1);
  EXPECT_TRUE(ListModified);
}

// The six modes: the check mark and the option bar that is down follow the
// last chosen, by menu or by option bar, and MainIndicateType with them.
TEST_F(MainCommands, TheModesMoveTheCheckMarkAndTheOptionBars) {
  // "menu checks / bars down / MainIndicateType", one character a mode.
  auto state = [] {
    FrmMain& f = frmMain();
    std::string checks, bars;
    for (const DisplayMode& m : DisplayModes()) {
      checks += f.menu(m.menuName).Checked ? 'x' : '.';
      bars += f.toolBar.optionBar(m.value).getNumber("Value") != 0 ? 'x' : '.';
    }
    return checks + " " + bars + " " + std::to_string(AppSettings.MainIndicateType);
  };
  DisplayModeCommand(IndicateCenter);
  EXPECT_EQ(state(), "x..... x..... 0");
  DisplayModeCommand(IndicateCenter);
  EXPECT_EQ(state(), "x..... x..... 0");
  // A click on the tile option bar while centre mode is on.
  clickOn(frmMain().toolBar.optIndicateTile);
  EXPECT_EQ(state(), ".x.... .x.... 1");
  clickOn(frmMain().toolBar.optIndicateFit);
  EXPECT_EQ(state(), "...x.. ...x.. 3");
  choose("mnuIndicateSpan");
  EXPECT_EQ(state(), ".....x .....x 5");
  clickOn(frmMain().toolBar.optIndicateFill);
  EXPECT_EQ(state(), "..x... ..x... 2");
  choose("mnuIndicateStretch");
  EXPECT_EQ(state(), "....x. ....x. 4");
  choose("mnuIndicateCenter");
  EXPECT_EQ(state(), "x..... x..... 0");
  // A value of no mode changes nothing.
  DisplayModeCommand(6);
  ShowIndicateType(-1);
  EXPECT_EQ(state(), "x..... x..... 0");
}

TEST_F(MainCommands, EditHandsThePictureToThePaintProgram) {
  // A paint program that writes its arguments beside itself, one a line.
  writeFile("PAINT.EXE",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n");
  ::chmod(host("PAINT.EXE").c_str(), 0755);
  AppSettings.OtherFileEditToolNameField = " c:\\paint.exe ";
  setGroupLines(entries(0), -1);
  setFileList("c:\\windows", {"leaves.bmp"}, 0);
  expectBox("グループリストから壁紙ファイルが選択されていません. ファイルリストを検索しますか？", Yes);
  EditWallpaperCommand();
  kernel::waitForStartedPrograms();
  EXPECT_EQ(readFile("args.txt"), host("WINDOWS/leaves.bmp") + "\n");

  // A path with blanks is one argument.
  makeDir("sub dir");
  writeBitmap("sub dir/y.bmp");
  setGroupLines({"[C]c:\\sub dir\\y.bmp"}, 0);
  EditWallpaperCommand();
  kernel::waitForStartedPrograms();
  EXPECT_EQ(readFile("args.txt"), host("sub dir/y.bmp") + "\n");

  // No program set: nothing happens; one that cannot start: the stop message.
  AppSettings.OtherFileEditToolNameField = "";
  setGroupLines({"[C]c:\\windows\\a.bmp"}, 0);
  EditWallpaperCommand();
  AppSettings.OtherFileEditToolNameField = "c:\\nopaint.exe";
  expectBox("起動に失敗しました. ", OK);
  EditWallpaperCommand();
}

TEST_F(MainCommands, NewAndOpenOfferToSaveAChangedListFirst) {
  setGroupLines(entries(2), 0);
  ListModified = true;
  // Cancel must keep the list; the changed flag stays set for the rounds below.
  expectBox("データが変更されています、保存しますか？", Cancel);
  NewListCommand();
  EXPECT_EQ(groupLines().size(), 2u);
  // Yes, then the save dialog cancelled: as Cancel, neither the list goes nor
  // the open dialog comes.
  for (void (*command)() : {NewListCommand, OpenListCommand}) {
    // Each round queues two steps, the save question and then the save dialog, and the command
    // runs them from inside its own modal loops. An open dialog after that would find the queue
    // empty.
    expectBox("データが変更されています、保存しますか？", Yes);
    then([] {
      EXPECT_EQ(robot::windowText(robot::activeWindow()), "グループリストの保存");
      robot::press(robot::activeWindow(), "ｷｬﾝｾﾙ");
    });
    command();
    EXPECT_EQ(groupLines().size(), 2u);
    EXPECT_TRUE(ListModified);
  }
  expectBox("データが変更されています、保存しますか？", No);
  NewListCommand();
  EXPECT_TRUE(groupLines().empty());
  // Discarding the changes also clears the flag, or the new empty list would ask to be saved.
  EXPECT_FALSE(ListModified);
}

TEST_F(MainCommands, HelpPreviewAndExitCommands) {
  help::reset();
  clickOn(frmMain().toolBar.cmdHelpCommand);  // before the help window can cover the tool bar
  choose("mnuHelpCommand");
  choose("mnuHelpSerh");
  // The calls come in the order made: the tool bar's button, the contents item, then the search
  // item. The first two ask for the index, the third for a search with an empty keyword.
  ASSERT_EQ(help::calls().size(), 3u);
  for (const help::Call& call : help::calls()) {
    EXPECT_EQ(call.hwnd, mainWindow());
    EXPECT_EQ(call.file, "TESSIVOW.HLP");
  }
  EXPECT_EQ(help::calls()[0].command, HELP_INDEX);
  EXPECT_EQ(help::calls()[1].command, HELP_INDEX);
  EXPECT_EQ(help::calls()[2].command, HELP_PARTIALKEY);
  EXPECT_EQ(help::calls()[2].keyword, "");
  EXPECT_EQ(help::shownTitle(), "Tessivo ヘルプの目次");
  EXPECT_NE(help::searchDialog(), 0);
  help::reset();

  // The view item's check mark opens and closes the preview window.
  bool shown = frmMain().menu("mnuIndicateView").Checked;
  // Two rounds go through both directions whatever the first state was, and leave the preview as
  // it was found.
  for (int i = 0; i < 2; ++i) {
    choose("mnuIndicateView");
    shown = !shown;
    EXPECT_EQ(frmMain().menu("mnuIndicateView").Checked.get(), shown);
    EXPECT_EQ(ViewFormLoaded(), shown);
  }

  // A double click on the list's name opens the file dialog for opening.
  then([] {
    EXPECT_EQ(robot::windowText(robot::activeWindow()), "グループリストを開く");
    robot::press(robot::activeWindow(), "ｷｬﾝｾﾙ");
  });
  // The step for the file dialog is queued above because the dialog runs its loop inside this
  // double click.
  robot::doubleClick(centreOf(frmMain().lblGroupListNameField).x, centreOf(frmMain().lblGroupListNameField).y);
  robot::runUntilIdle();

  // The help window the program opened goes when it ends.
  choose("mnuHelpCommand");
  ASSERT_NE(help::window(), 0);
  // With the quit question off and the list unchanged, exit asks nothing and goes straight on to
  // end the program.
  AppSettings.OtherMsgEnd = FlagOff;
  ListModified = false;
  // The end of the program arrives as an exception, which passes out through the menu message to
  // this line.
  EXPECT_THROW(choose("mnuFileExit"), forms::EndProgram);
  EXPECT_FALSE(frmMain().loaded());
  EXPECT_EQ(help::window(), 0);
  EXPECT_EQ(help::calls().back().command, HELP_QUIT);
}

TEST_F(MainCommands, TheHelpMenuStandsAtTheRightAndF1OnAnItemOpensItsTopic) {
  HMENU bar = GetMenu(mainWindow());
  int last = GetMenuItemCount(bar) - 1;
  char caption[32] = {};
  GetMenuString(bar, static_cast<UINT>(last), caption, sizeof caption, MF_BYPOSITION);
  // The backspace character at the front of the caption is what moves the item to the right end of
  // the bar.
  EXPECT_EQ(std::string(caption), "\bﾍﾙﾌﾟ(&H&ﾍ)");

  help::reset();
  SetFocus(mainWindow());
  robot::key("alt+f");
  robot::key("down");
  // F1 is pressed while the menu is still open, so help is asked for the highlighted item's topic
  // and not for the index.
  robot::key("f1");
  robot::runUntilIdle();
  ASSERT_EQ(help::calls().size(), 1u);
  EXPECT_EQ(help::calls()[0].file, "TESSIVOW.HLP");
  EXPECT_EQ(help::calls()[0].command, HELP_CONTEXT);
  EXPECT_EQ(help::calls()[0].context, 5000);
  EXPECT_EQ(robot::windowText(help::window()), "Tessivo ヘルプ");
  EXPECT_EQ(help::shownTitle(), "メイン ウィンドウ");
  help::reset();
}

TEST_F(MainCommands, TheOtherMenuItemsReachTheirOperations) {
  // Keeps the wallpaper questions away, as no answers are queued for them.
  AppSettings.OtherMsgWPChange = FlagOff;
  setGroupLines({"[C]c:\\windows\\a.bmp", "[T]c:\\windows\\b.bmp"}, 0);
  choose("mnuIndicateNext");
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");
  choose("mnuIndicatePrev");
  EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
  choose("mnuIndicateRemove");
  EXPECT_EQ(wallpaper(), "");
  choose("mnuIndicatePaste");
  EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
  // Their shortcuts.
  SetFocus(mainWindow());
  // Next and then previous should end where they began. Dead shortcuts would give the same result,
  // so the single ctrl+n that follows shows that the selection moves.
  for (const char* chord : {"ctrl+n", "ctrl+p"}) {
    robot::key(chord);
    robot::runUntilIdle();
  }
  EXPECT_EQ(frmMain().lstGroupList.ListIndex, 0);
  robot::key("ctrl+n");
  robot::runUntilIdle();
  EXPECT_EQ(frmMain().lstGroupList.ListIndex, 1);
  robot::key("ctrl+w");
  robot::runUntilIdle();
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");

  // The dialogs come up over the main window; each is closed by its own button.
  struct Dialog {
    const char* item;
    const char* button;
  } dialogs[] = {{"mnuFileSave", "ｷｬﾝｾﾙ"},
                 {"mnuFileOpen", "ｷｬﾝｾﾙ"},
                 {"mnuSettingItem", "ｷｬﾝｾﾙ"},
                 {"mnuSettingOther", "ｷｬﾝｾﾙ"},
                 {"mnuHelpAbout", "OK"}};
  // A changed list would make the open item ask about saving before its dialog appears.
  ListModified = false;
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.item);
    HWND seen = 0;
    // The step runs inside the choose call below, while seen still exists, so it can be captured
    // by reference.
    then([&seen, button = std::string(d.button)] {
      seen = robot::activeWindow();
      robot::press(seen, button);
    });
    choose(d.item);
    EXPECT_NE(seen, 0);
    EXPECT_NE(seen, mainWindow());
    // The window must be gone from the screen once its button has been pressed, or it would stand
    // in the way of the next dialog.
    EXPECT_FALSE(IsWindowVisible(seen));
  }

  // The hidden tool-bar item only keeps its check mark.
  bool checked = frmMain().menu("mnuSettingToolBar").Checked;
  // Click runs the item's handler directly, without the menu messages that choose sends.
  frmMain().menu("mnuSettingToolBar").Click();
  EXPECT_EQ(frmMain().menu("mnuSettingToolBar").Checked.get(), !checked);
}

}  // namespace
}  // namespace app::testing
