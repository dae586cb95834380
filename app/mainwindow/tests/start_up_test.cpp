/*
 * Closes the main window and starts it again on the same scratch drive, to check what a start
 * reads and what an end asks, plays and writes. Values meant for the next start go into the
 * settings file through the Write...Key calls before restart(), which clears AppSettings; values
 * for the running program are set in AppSettings after it. The end of the program arrives as
 * forms::EndProgram, which closeMain turns into true. Boxes and dialogs are answered by steps
 * queued beforehand, run in the order they were queued.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/frm_file_access.h"
#include "app/mainwindow/tests/main_window_fixture.h"
#include "app/settings/app_constants.h"
#include "app/settings/profile_keys.h"
#include "forms/form.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/file.h"

namespace app::testing {
namespace {

const char* const SettingsFile = "WINDOWS/TESSIVOW.INI";

class StartUp : public MainWindowTest {
 protected:
  // Closes without questions; true when the program ended.
  static bool quietClose() {
    // Switches off the quit question, and the save question on the next line; either box would
    // find no step left and fail the test.
    AppSettings.OtherMsgEnd = FlagOff;
    ListModified = false;
    return closeMain();
  }
  static std::string windowStateKey() { return std::to_string(ReadIntKey("MainWindowState")); }
  // Writes a list of three entries: a header with the index of the selected line, then a mode and
  // a path on each line. Mode 0 is centre and 1 is tile, so b.bmp, at index 1, is the tiled one.
  void writeList(const std::string& cp932Relative, int selected) const {
    writeFile(cp932Relative, "TESSIVOW," + std::to_string(selected) +
                                 "\r\n0,c:\\windows\\a.bmp\r\n1,c:\\windows\\b.bmp\r\n0,c:\\windows\\c.bmp\r\n");
  }
};

TEST_F(StartUp, AFirstStartWritesTheSettingsFileAndASecondStartIsRefusedWithoutTouchingIt) {
  // The fixture has already made the first start, so the file exists by now.
  std::string settings = readFile(SettingsFile);
  EXPECT_NE(settings.find("[Tessivo]"), std::string::npos);
  EXPECT_NE(settings.find("AboutAppVersion=Ver 1.05"), std::string::npos);

  // The form has to be unloaded first, so that Show goes through the start-up again.
  closeProgramWindows();
  forms::App().PrevInstance = true;
  expectBox("すでに同一のアプリケーションが起動されています．", OK);
  EXPECT_THROW(frmMain().Show(), forms::EndProgram);
  EXPECT_FALSE(frmMain().loaded());
  EXPECT_EQ(readFile(SettingsFile), settings);
}

TEST_F(StartUp, ASecondStartBesideTheRunningOneShowsABoxOfItsOwn) {
  robot::runUntilIdle();
  // Makes sure that the main window is active beforehand; otherwise the last check could not show
  // that it becomes active again.
  ASSERT_EQ(GetActiveWindow(), frmMain().hWnd());
  then([] {
    HWND box = robot::messageBoxOnTop();
    ASSERT_NE(box, 0);
    EXPECT_EQ(robot::messageBoxText(box), "すでに同一のアプリケーションが起動されています．");
    // No owner: the box does not belong to the main window of the running program.
    EXPECT_EQ(GetWindow(box, GW_OWNER), 0);
    robot::press(box, OK);
  });
  ShowAlreadyRunning();  // what a second start in this process shows before it ends
  EXPECT_TRUE(frmMain().loaded());
  EXPECT_EQ(GetActiveWindow(), frmMain().hWnd());
}

TEST_F(StartUp, TheStartUpListIsFoundInAnyCaseAndItsAbsenceIsToldApart) {
  makeDir("LISTS");
  writeList("LISTS/my.glt", 0);
  // The path ends in 0x83, the first byte of a two-byte CP932 character whose second byte is
  // missing, so the list counts as unreadable.
  writeFile("LISTS/half.glt", "TESSIVOW,0\r\n0,c:\\windows\\a\x83\r\n");
  struct Case {
    const char* field;
    const char* box;  // "" for none
    std::size_t lines;
    const char* dlgPath;
  } cases[] = {
      {" C:\\Lists\\MY.GLT ", "", 3, "c:\\lists\\my.glt"},
      {"c:\\lists\\other.glt", "起動時に読み込むグループリストのファイルが見つかりません. ", 0, ""},
      {"c:\\nowhere\\my.glt", "起動時に読み込むグループリストのディレクトリが見つかりません. ", 0, ""},
      {"c:\\lists\\half.glt", "選択したファイルを読むことができません. ", 0, "c:\\lists\\half.glt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    WriteIntKey("EnvWinStartGroupList", FlagOn);
    WriteStringKey("EnvWinGroupListNameField", c.field);
    if (*c.box) expectBox(c.box, OK);
    restart();
    EXPECT_EQ(groupLines().size(), c.lines);
    // CurListPath is set only by a list that was read, whereas DlgPath also keeps the path of the
    // unreadable half.glt.
    EXPECT_EQ(CurListPath, c.lines ? "c:\\lists\\my.glt" : "");
    EXPECT_EQ(DlgPath, c.dlgPath);
    EXPECT_TRUE(frmMain().Visible);
  }
}

TEST_F(StartUp, TheChangeAtStartUpNeedsTheStartUpList) {
  writeList("WINDOWS/start.glt", 0);
  WriteStringKey("EnvWinGroupListNameField", "c:\\windows\\start.glt");
  WriteIntKey("EnvWPChangeStart", FlagOn);
  // Without this the change would ask first, and no answer is queued.
  WriteIntKey("OtherMsgWPChange", FlagOff);
  WriteIntKey("EnvWinStartGroupList", FlagOff);
  restart();
  EXPECT_EQ(wallpaper(), "");

  WriteIntKey("EnvWinStartGroupList", FlagOn);
  restart();
  EXPECT_EQ(frmMain().lstGroupList.ListIndex, 1);
  EXPECT_EQ(wallpaper(), "c:\\windows\\b.bmp");
  EXPECT_TRUE(tiled());
}

TEST_F(StartUp, TheQuitAndSaveQuestionsDecideWhetherTheProgramEnds) {
  const std::string SaveQuestion = "データが変更されています、保存しますか？";
  // What the save dialog does after Yes to the save question.
  enum class Save { None, Cancelled, Failed, Written };
  struct Case {
    bool askEnd;
    bool modified;
    std::vector<std::pair<std::string, std::string>> boxes;  // text, answer
    Save save;
    bool ends;
  } cases[] = {
      {true, false, {{"Tessivo を終了しますか？", No}}, Save::None, false},
      {true, false, {{"Tessivo を終了しますか？", Yes}}, Save::None, true},
      {false, false, {}, Save::None, true},
      {false, true, {{SaveQuestion, Cancel}}, Save::None, false},
      {false, true, {{SaveQuestion, No}}, Save::None, true},
      // A save that did not happen counts as Cancel: the program and the changes stay.
      {true, true, {{"Tessivo を終了しますか？", Yes}, {SaveQuestion, Yes}}, Save::Cancelled, false},
      {false, true, {{SaveQuestion, Yes}}, Save::Failed, false},
      {false, true, {{SaveQuestion, Yes}}, Save::Written, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.askEnd << c.modified << c.boxes.size() << static_cast<int>(c.save));
    // Some rows end the program, so each begins with a fresh start.
    restart();
    setGroupLines(entries(2), 0);
    AppSettings.OtherMsgEnd = c.askEnd ? FlagOn : FlagOff;
    ListModified = c.modified;
    // The steps are queued in the order the windows come up: the quit question, the save question,
    // the save dialog, then the error box.
    for (const auto& [text, answer] : c.boxes) expectBox(text, answer);
    if (c.save == Save::Cancelled) then([] { robot::press(robot::activeWindow(), "ｷｬﾝｾﾙ"); });
    if (c.save == Save::Failed || c.save == Save::Written) {
      then([failed = c.save == Save::Failed] {
        frmFileAccess().txtFileName.Text = "kept.glt";
        // Set inside the step, just before OK is pressed, so that the fault strikes the saving of
        // the list and no earlier write.
        if (failed) kernel::FileFaults::system().failAfterBytes(0);
        robot::press(robot::activeWindow(), "OK");
      });
    }
    if (c.save == Save::Failed) expectBox(std::string(kernel::runtimeErrorFor(kernel::DosError::DiskFull).text), OK);
    EXPECT_EQ(closeMain(), c.ends);
    // Lifted before the next row, whose start may write to the drive.
    kernel::FileFaults::system().reset();
    EXPECT_EQ(frmMain().loaded(), !c.ends);
    if (!c.ends) {
      EXPECT_EQ(groupLines(), entries(2));
      EXPECT_EQ(ListModified, c.modified);
    }
  }
}

// The session's end that no query preceded (the host's session ends): the
// program ends asking nothing, the changed list unsaved, its place written.
TEST_F(StartUp, TheEndOfTheSessionAsksNothingAndWritesThePlace) {
  restart();
  setGroupLines(entries(2), 0);
  // Both questions are made due here and no step is queued, so a box of either kind would fail the
  // test.
  AppSettings.OtherMsgEnd = FlagOn;
  ListModified = true;
  // Move takes twips, 15 to a pixel here: 1500, 750 is the pixel 100, 50.
  frmMain().Move(1500, 750);
  robot::runUntilIdle();
  bool ended = false;
  try {
    SendMessage(mainWindow(), WM_ENDSESSION, TRUE, 0);
  } catch (const forms::EndProgram&) {
    ended = true;
  }
  EXPECT_TRUE(ended);
  std::int32_t x = 0, y = 0;
  ReadPositionKey("MainPos", x, y);
  EXPECT_EQ(x, 1500);
  EXPECT_EQ(y, 750);
}

TEST_F(StartUp, TheWindowStateAndRestoredPositionOutliveTheProgram) {
  struct Case {
    int state;
    bool iconAtStartUp;
    int stored;
  } cases[] = {
      {forms::vbNormal, false, forms::vbNormal},       {forms::vbMinimized, false, forms::vbMinimized},
      {forms::vbMaximized, false, forms::vbMaximized}, {forms::vbNormal, true, forms::vbMinimized},
      {forms::vbMaximized, true, forms::vbMinimized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.iconAtStartUp);
    restart();
    AppSettings.EnvWinIconStartup = c.iconAtStartUp ? FlagOn : FlagOff;
    // The restart may have opened the window in the state stored by the row before, such as
    // minimized. It is made normal first, so that the move sets its restored place.
    frmMain().WindowState = forms::vbNormal;
    frmMain().Move(1500, 750);
    frmMain().WindowState = c.state;
    robot::runUntilIdle();
    ASSERT_TRUE(quietClose());
    // With the icon setting on, the minimized state is stored whatever the window's state was: a
    // maximized window is stored as minimized too.
    EXPECT_EQ(windowStateKey(), std::to_string(c.stored));
    std::int32_t x = 0, y = 0;
    ReadPositionKey("MainPos", x, y);
    // The restored place is stored, not that of the icon or of the maximized window.
    EXPECT_EQ(x, 1500);
    EXPECT_EQ(y, 750);

    restart();
    EXPECT_EQ(frmMain().WindowState.get(), c.stored);
    EXPECT_EQ(IsIconic(mainWindow()) != 0, c.stored == forms::vbMinimized);
    EXPECT_EQ(IsZoomed(mainWindow()) != 0, c.stored == forms::vbMaximized);
    // Back to normal, the window stands at 1500 / 15 = 100 and 750 / 15 = 50 pixels.
    frmMain().WindowState = forms::vbNormal;
    EXPECT_EQ(robot::screenRect(mainWindow()).left, 100);
    EXPECT_EQ(robot::screenRect(mainWindow()).top, 50);
  }
}

// Places saved on a 1920x1080 desktop, read on a 1024x768 screen: both windows come back
// on it; the settings keep the saved places until the program writes its own at the end.
TEST_F(StartUp, SavedPlacesOffTheScreenAreBroughtBackOnIt) {
  gdi::Screen::system().resize(1024, 768);
  // In pixels the main window is at 615, 373 and the view window at 1308, 173, which is beyond the
  // right edge of a screen 1024 wide.
  WritePositionKey("MainPos", 9225, 5595);
  WritePositionKey("ViewPos", 19620, 2595);
  WriteIntKey("MnuViewShow", FlagOn);
  restart();
  ASSERT_TRUE(ViewFormLoaded());
  for (HWND w : {mainWindow(), frmView().hWnd()}) {
    RECT r = robot::screenRect(w);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_GE(1024 - r.left, 3 * GetSystemMetrics(SM_CYCAPTION));  // enough of the caption to take hold of
    EXPECT_LE(r.top + GetSystemMetrics(SM_CYCAPTION), 768);
  }
  EXPECT_LE(robot::screenRect(frmView().hWnd()).bottom, 768);  // moved, so wholly on
  std::int32_t x = 0, y = 0;
  // The start moved the window but did not write the new place: the file still has 19620.
  ReadPositionKey("ViewPos", x, y);
  EXPECT_EQ(x, 19620);
  // Both rectangles are taken now, because the windows are gone after the close. Times 15 they are
  // the twips expected in the file.
  RECT view = robot::screenRect(frmView().hWnd()), main = robot::screenRect(mainWindow());
  ASSERT_TRUE(quietClose());
  ReadPositionKey("ViewPos", x, y);
  EXPECT_EQ((std::vector<std::int32_t>{x, y}), (std::vector<std::int32_t>{view.left * 15, view.top * 15}));
  ReadPositionKey("MainPos", x, y);
  EXPECT_EQ((std::vector<std::int32_t>{x, y}), (std::vector<std::int32_t>{main.left * 15, main.top * 15}));
}

TEST_F(StartUp, TheStartAndEndSoundsPlayTheirTrimmedNames) {
  WriteIntKey("OtherSoundStart", FlagOn);
  WriteStringKey("OtherSoundStartNameField", "c:\\windows\\tada.wav");
  WriteIntKey("OtherSoundEnd", FlagOn);
  WriteStringKey("OtherSoundEndNameField", "c:\\windows\\gone.wav");
  // Forgets the sounds played so far, so that exactly the start and the end sound are counted.
  sound::clearCalls();
  restart();
  // Replaces the name read at the start, so gone.wav is never played: the end goes by the current
  // settings and drops the blanks around the name.
  AppSettings.OtherSoundEndNameField = "  c:\\windows\\bye.wav ";
  ASSERT_TRUE(quietClose());
  ASSERT_EQ(sound::calls().size(), 2u);
  EXPECT_EQ(sound::calls()[0].name, "c:\\windows\\tada.wav");
  EXPECT_EQ(sound::calls()[1].name, "c:\\windows\\bye.wav");
  for (const sound::Call& call : sound::calls()) EXPECT_EQ(call.flags, SND_ASYNC);
}

TEST_F(StartUp, SettingsThatCannotBeWrittenAtQuitAreReportedUnlessTheFileIsReadOnly) {
  struct Case {
    kernel::DosError fault;  // None: the file is read-only
    const char* box;         // "" for none
  } cases[] = {
      {kernel::DosError::WriteProtected, "書き込みできません。"},
      {kernel::DosError::DiskFull, "ディスクがいっぱいです。"},
      {kernel::DosError::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    restart();
    // Taken after the restart, because the start itself may write to the file.
    const std::string before = readFile(SettingsFile);
    if (c.fault == kernel::DosError::None) ::chmod(host(SettingsFile).c_str(), 0444);
    else kernel::FileFaults::system().failAfterBytes(0, c.fault);
    // Gives the program a new place to store, so that a write that got through would show in the
    // file.
    frmMain().Move(1500, 750);
    if (*c.box) expectBox(c.box, OK);
    // The program ends in all three cases; a failed write is reported but does not keep it open.
    EXPECT_TRUE(quietClose());
    kernel::FileFaults::system().reset();
    ::chmod(host(SettingsFile).c_str(), 0644);
    // The old settings are still there byte for byte: the failed write has not cut the file short.
    EXPECT_EQ(readFile(SettingsFile), before);
  }
}

TEST_F(StartUp, ASettingsFileThatCannotBeWrittenEndsTheProgramAtOnce) {
  closeProgramWindows();
  ::remove(host(SettingsFile).c_str());
  // With the file removed, the start has to create it, and fails at the first byte.
  kernel::FileFaults::system().failAfterBytes(0);
  expectBox("環境ファイルが作成できません．", OK);
  EXPECT_THROW(frmMain().Show(), forms::EndProgram);
  kernel::FileFaults::system().reset();
  EXPECT_FALSE(frmMain().loaded());
  // The failed attempt leaves no empty file behind.
  EXPECT_EQ(::access(host(SettingsFile).c_str(), F_OK), -1);
}

}  // namespace
}  // namespace app::testing
