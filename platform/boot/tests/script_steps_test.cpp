// Each script step against a small window tree made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/boot/script.h"
#include "platform/boot/script_runner.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/display/headless/headless_backend.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/drives.h"
#include "platform/robot/robot.h"
#include "platform/shell/shell.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/controls.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/user.h"

namespace boot {
namespace {

// One message as the main window received it.
struct Seen {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// Globals, because a window procedure has no access to the test object; SetUp empties them for
// each test.
std::vector<Seen> seen;
std::vector<std::string> droppedFiles;
std::vector<int> answers;

// Records the messages the tests count and then passes them on to the default handling, so menus,
// buttons and the pointer behave as in a real program.
LRESULT mainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // 301 is the Ask button. This returns before the recording below, so that command never appears
  // in `seen`. MessageBox runs its own message loop and comes back only once the box is closed.
  if (msg == WM_COMMAND && wp == 301) {
    answers.push_back(MessageBox(hwnd, "保存しますか?\n後で", "Tessivo", MB_YESNOCANCEL | MB_ICONQUESTION));
    return 0;
  }
  switch (msg) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_INITMENUPOPUP:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: seen.push_back({msg, wp, lp}); break;
    case WM_DROPFILES: {
      HDROP drop = static_cast<HDROP>(wp);
      // The index 0xFFFF asks for the number of files instead of a name.
      UINT n = DragQueryFile(drop, 0xFFFF, nullptr, 0);
      for (UINT i = 0; i < n; ++i) {
        char name[260] = {};
        DragQueryFile(drop, i, name, sizeof name);
        droppedFiles.emplace_back(name);
      }
      // The handle belongs to the receiver, which must free it after reading the names.
      DragFinish(drop);
      return 0;
    }
    default: break;
  }
  // Commands below 0xF000 are the program's own, such as 0x0120 in the system menu test, and end
  // here. Those from 0xF000 up, like moving and closing, need the default handling.
  if (msg == WM_SYSCOMMAND && wp >= 0x0100 && wp < 0xF000) return 0;
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Adds up the comparison results, each 0 or 1.
std::size_t count(UINT msg) {
  std::size_t n = 0;
  for (const Seen& s : seen) n += s.msg == msg;
  return n;
}

// Builds one main window with a menu, a list, a combo box and two buttons, and runs scripts
// against it on a virtual clock and a temporary drive C. A test calls run, then reads `seen`,
// `answers` or the controls themselves. Messages pile up over several runs within one test.
class ScriptSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    droppedFiles.clear();
    answers.clear();
    // The system is emptied before classes and windows are made, so nothing from an earlier test
    // is found by caption.
    user::resetSystem();
    gdi::Screen::system().reset();
    // Time starts at 1000 and is virtual, so a script's waits need no real time and end at exact
    // ticks.
    kernel::Clock::system().useVirtual(1000);
    kernel::Drives::system().reset();
    kernel::Drives::system().map('C', drive_.path());
    user::registerStandardClasses();

    WNDCLASS wc{};
    // Without this style the second press would arrive as another WM_LBUTTONDOWN and never as a
    // double click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = mainProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TestMain";
    ASSERT_NE(RegisterClass(&wc), 0);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    // The caption carries an & and a shortcut after the tab; scripts name the item without either,
    // as 開く(O)....
    AppendMenu(file, MF_STRING, 101, "開く(&O)...\tCtrl+O");
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "終了(&X)");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING | MF_CHECKED, 103, "&Checked");
    AppendMenu(bar, MF_POPUP, file, "ファイル(&F)");
    main_ = CreateWindow("TestMain", "Tree \"one\"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, 0, bar, 0,
                         nullptr);
    ASSERT_NE(main_, 0);
    // LBS_NOTIFY makes the list report double clicks to its parent. The list is 60 pixels high,
    // too low for its ten lines, so picking the last one needs scrolling.
    list_ = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10, 150, 60,
                         main_, static_cast<HMENU>(7), 0, nullptr);
    for (const char* item : {"alpha", "beta", "表示", "d", "e", "f", "g", "h", "i", "last line"})
      SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    combo_ = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 200, 100, 24, main_,
                          static_cast<HMENU>(8), 0, nullptr);
    for (const char* drive : {"a:", "c: [DRIVE_C]", "d: [PICTURES]"})
      SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
    // For a child window the menu argument is the control's id, here 300, which comes back in
    // WM_COMMAND.
    button_ = CreateWindow("BUTTON", "&Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 200, 10, 80, 24, main_,
                           static_cast<HMENU>(300), 0, nullptr);
    CreateWindow("BUTTON", "&Ask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 200, 40, 80, 24, main_,
                 static_cast<HMENU>(301), 0, nullptr);
    DragAcceptFiles(main_, TRUE);
    SetActiveWindow(main_);
    SetFocus(main_);
    // Creating and activating windows queues messages of its own; they are worked off and
    // forgotten so that a test counts from zero.
    user::runUntilIdle();
    seen.clear();
  }
  void TearDown() override { user::setIdleHandler({}); }

  // Runs the script through the message loop until it ends; returns the runner's error, "" when none.
  // `source` is a literal of this file, so CP932; scripts are UTF-8.
  std::string run(const std::string& source, std::function<void()> start = {}) {
    // A script that does not parse is a mistake in the test itself, so it is reported here and not
    // as the runner's error.
    ParsedScript script = parseScript(text::toUtf8(source), "test");
    EXPECT_EQ(script.error, "");
    ScriptRunner::Environment env;
    env.backend = &backend_;
    env.startProgram = std::move(start);
    // The quit message makes GetMessage return 0, which ends the loop below when the script is
    // over.
    env.finished = [] { PostQuitMessage(0); };
    ScriptRunner runner(std::move(script.steps), std::move(env));
    runner.install();
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    // The runner is a local object, so the idle handler is cleared before it goes away.
    user::setIdleHandler({});
    return runner.failed() ? "line " + std::to_string(runner.failedLine()) + ": " + runner.error() : "";
  }

  // Turns a point of the main window's client area into screen coordinates, which is what scripts
  // use, so tests need not know the width of the frame or the height of the caption and menu.
  POINT clientPoint(int x, int y) {
    POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(main_, &p);
    return p;
  }
  std::string at(int x, int y) {
    POINT p = clientPoint(x, y);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }

  // Drive C points into this directory, so it has to live as long as the test.
  base::testing::TempDir drive_;
  display::HeadlessBackend backend_;
  HWND main_ = 0, list_ = 0, combo_ = 0, button_ = 0;
};

TEST_F(ScriptSteps, MenusByPlainCaptionsWithTheirNotices) {
  EXPECT_EQ(run("menu \"ファイル(F)/開く(O)...\""), "");
  ASSERT_EQ(count(WM_COMMAND), 1u);
  EXPECT_EQ(count(WM_INITMENUPOPUP), 1u);
  EXPECT_EQ(seen.back().wp, 101);

  EXPECT_EQ(run("idle\nmenu \"ファイル(F)/終了(X)\""), text::toUtf8("line 2: menu: menu item \"終了(X)\" is disabled"));
  EXPECT_EQ(run("menu \"ファイル(F)/Gone\""),
            text::toUtf8("line 1: menu: no menu item \"Gone\" (there are \"開く(O)...\", \"終了(X)\", \"Checked\")"));
  EXPECT_EQ(run("menu \"ファイル(F)\""),
            text::toUtf8("line 1: menu: \"ファイル(F)\" opens a menu; name one of its items"));
  // Still the one command of the first run: the disabled, the missing and the submenu item sent
  // nothing.
  EXPECT_EQ(count(WM_COMMAND), 1u);
}

TEST_F(ScriptSteps, SystemMenuCarriesTheProgramsOwnCommands) {
  // FALSE gives the window's own copy of the system menu, which may be changed; TRUE would put the
  // standard one back.
  HMENU sys = GetSystemMenu(main_, FALSE);
  InsertMenu(sys, 0, MF_BYPOSITION | MF_STRING, 0x0120, "次の壁紙(&N)");
  EXPECT_EQ(run("sysmenu \"次の壁紙(N)\""), "");
  ASSERT_EQ(count(WM_SYSCOMMAND), 1u);
  EXPECT_EQ(seen.back().wp, 0x0120);
}

TEST_F(ScriptSteps, PickScrollsToTheLineAndClicksIt) {
  EXPECT_EQ(run("pick \"表示\""), "");
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 2);
  // The wait moves the virtual clock on, so this click and the one before it cannot pass for a
  // double click.
  EXPECT_EQ(run("wait 1000\npick \"last line\""), "");
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 9);
  EXPECT_EQ(run("wait 1000\ndblpick \"beta\""), "");
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 1);
  // In these 16-bit messages wp is the control's id, 7 for the list, and the notification code is
  // the high word of lp.
  bool doubleClicked = false;
  for (const Seen& s : seen)
    doubleClicked |= s.msg == WM_COMMAND && s.wp == 7 && HIWORD(static_cast<DWORD>(s.lp)) == LBN_DBLCLK;
  EXPECT_TRUE(doubleClicked);
  // A combo box drops down and its line is clicked there.
  EXPECT_EQ(run("pick \"d: [PICTURES]\""), "");
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 2);
  bool changed = false;
  for (const Seen& s : seen)
    changed |= s.msg == WM_COMMAND && s.wp == 8 && HIWORD(static_cast<DWORD>(s.lp)) == CBN_SELCHANGE;
  EXPECT_TRUE(changed);
  // Error texts put the window title in quotes as it is; the dump test below expects inner quotes
  // doubled.
  EXPECT_EQ(run("pick \"zeta\""), "line 1: pick: no list line \"zeta\" in \"Tree \"one\"\"");
}

TEST_F(ScriptSteps, PressClicksTheButtonByCaption) {
  EXPECT_EQ(run("press \"Go\""), "");
  ASSERT_EQ(count(WM_COMMAND), 1u);
  EXPECT_EQ(seen.back().wp, 300);
  // A disabled button is found but refused, with a different error from a caption that does not
  // exist.
  EnableWindow(button_, FALSE);
  EXPECT_EQ(run("press \"Go\""), "line 1: press: the button \"Go\" is disabled");
  EXPECT_EQ(run("press \"Stop\""), "line 1: press: no button \"Stop\" in \"Tree \"one\"\"");
}

TEST_F(ScriptSteps, MessageBoxesAreReadAndAnsweredWhileTheirLoopWaits) {
  // The press leads into MessageBox, which does not return until answered, so the two later steps
  // have to run from the box's own loop. The \n in the script is a backslash and an n, standing
  // for the line break in the box's text.
  EXPECT_EQ(run("press \"Ask\"\nexpect-box \"保存しますか?\\n後で\"\npress \"いいえ(N)\""), "");
  EXPECT_EQ(run("press \"Ask\"\nkey esc"), "");
  // One answer per script: the No button, then Esc, which a box with a Cancel button takes as
  // IDCANCEL.
  EXPECT_EQ(answers, (std::vector<int>{IDNO, IDCANCEL}));
  // The whole text must match; 保存 is only its beginning. The script ends with the box unanswered,
  // yet the next run finds the main window on top again.
  EXPECT_EQ(run("press \"Ask\"\nexpect-box \"保存\"\n"),
            text::toUtf8("line 2: expect-box: the message box says \"保存しますか?\\n後で\""));
  EXPECT_EQ(run("expect-box \"保存\""), "line 1: expect-box: no message box is on top (on top: \"Tree \"one\"\")");
}

TEST_F(ScriptSteps, MouseKeysAndTypedText) {
  // A client point clear of the list, the combo box and the buttons, so the main window itself
  // gets the clicks.
  std::string p = at(300, 150);
  EXPECT_EQ(run(("click " + p + "\nwait 2000\nrclick " + p + "\nwait 2000\ndblclick " + p +
                 "\nkey ctrl+n esc\ntype \"aあ\"")),
            "");
  EXPECT_EQ(count(WM_LBUTTONDOWN), 2u);  // the click and the double click's first press
  EXPECT_EQ(count(WM_LBUTTONDBLCLK), 1u);
  EXPECT_EQ(count(WM_RBUTTONDOWN), 1u);
  std::vector<WPARAM> keys, chars;
  for (const Seen& s : seen) {
    if (s.msg == WM_KEYDOWN) keys.push_back(s.wp);
    if (s.msg == WM_CHAR) chars.push_back(s.wp);
  }
  // Ctrl arrives as a key of its own before N. The typed text adds nothing here, so it comes as
  // characters without key presses.
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_CONTROL, 'N', VK_ESCAPE}));
  std::string typed;
  // Ctrl+N and Esc also produce control characters, below 0x20, which are left out. あ is two bytes
  // in CP932 and comes as two WM_CHAR messages, so the bytes are joined again.
  for (WPARAM c : chars)
    if (c >= 0x20) typed += static_cast<char>(c);
  EXPECT_EQ(typed, "aあ");
}

TEST_F(ScriptSteps, DragHoldsTheButtonFromStartToEnd) {
  EXPECT_EQ(run("drag " + at(220, 120) + " " + at(300, 160)), "");
  std::vector<Seen> mouse;
  for (const Seen& s : seen)
    if (s.msg == WM_LBUTTONDOWN || s.msg == WM_MOUSEMOVE || s.msg == WM_LBUTTONUP) mouse.push_back(s);
  ASSERT_GE(mouse.size(), 4u);
  // The client position is packed in lp, x in the low word and y in the high word.
  auto where = [](const Seen& s) {
    return std::pair{LOWORD(static_cast<DWORD>(s.lp)), HIWORD(static_cast<DWORD>(s.lp))};
  };
  // Moves that bring the pointer to the start may come before the press, so they are skipped.
  std::size_t down = 0;
  while (down < mouse.size() && mouse[down].msg != WM_LBUTTONDOWN) ++down;
  ASSERT_LT(down, mouse.size());
  EXPECT_EQ(where(mouse[down]), (std::pair<WORD, WORD>{220, 120}));
  EXPECT_EQ(mouse.back().msg, WM_LBUTTONUP);
  EXPECT_EQ(where(mouse.back()), (std::pair<WORD, WORD>{300, 160}));
  // Between press and release there may be nothing but moves, each with the left button held.
  for (std::size_t i = down + 1; i + 1 < mouse.size(); ++i) {
    EXPECT_EQ(mouse[i].msg, WM_MOUSEMOVE);
    EXPECT_TRUE(mouse[i].wp & MK_LBUTTON);
  }
}

// The clock stands at 1000 when the timers are set. Timer 1 is due at 2000, 3000 and 4000, timer 2
// at 2600 and 4200, and the wait ends at 4500. Sorted by time that gives 1, 2, 1, 1, 2.
TEST_F(ScriptSteps, WaitFiresEachTimerInOrder) {
  SetTimer(main_, 1, 1000, nullptr);
  SetTimer(main_, 2, 1600, nullptr);
  EXPECT_EQ(run("wait 3500"), "");
  std::vector<WPARAM> order;
  for (const Seen& s : seen)
    if (s.msg == WM_TIMER) order.push_back(s.wp);
  EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 1, 1, 2}));
  EXPECT_EQ(GetTickCount(), 4500u);
}

TEST_F(ScriptSteps, DroppedFilesArriveAsDosPaths) {
  base::testing::writeAll(drive_ / "SUNSET.BMP", "BM");
  // The script names the file by its host path; since the directory is drive C, the program
  // receives C:\SUNSET.BMP.
  std::string script = "drop " + at(300, 150) + " " + (drive_ / "SUNSET.BMP");
  EXPECT_EQ(run(script), "");
  EXPECT_EQ(droppedFiles, (std::vector<std::string>{"C:\\SUNSET.BMP"}));
  EXPECT_EQ(run(("drop 1 1 " + (drive_ / "MISSING.BMP"))), "line 1: drop: no such file " + (drive_ / "MISSING.BMP"));
}

TEST_F(ScriptSteps, StartRunsTheProgramEntryAgain) {
  int starts = 0;
  EXPECT_EQ(run("start\nidle\nstart", [&] { ++starts; }), "");
  EXPECT_EQ(starts, 2);
  // Without the second argument the runner has no function to call, which is an error of the step
  // and not a crash.
  EXPECT_EQ(run("start"), "line 1: start: there is no program to start");
}

TEST_F(ScriptSteps, DumpShowsTheTreeListsAndMenus) {
  // Selects beta, the line the dump must mark with a star.
  SendMessage(list_, LB_SETCURSEL, 1, 0);
  std::string file = drive_ / "tree.txt";
  EXPECT_EQ(run(("dump " + file)), "");
  std::string dump = base::testing::readAll(file);
  RECT r = robot::screenRect(main_);
  // The title's inner quotes are doubled in the dump. The rectangle is computed from the live
  // window, so the test does not depend on where it was placed.
  std::string mainLine = "  TestMain \"Tree \"\"one\"\"\" (" + std::to_string(r.left) + "," + std::to_string(r.top) +
                         ")-(" + std::to_string(r.right) + "," + std::to_string(r.bottom) + ") visible enabled\n";
  EXPECT_NE(dump.find(mainLine), std::string::npos) << dump;
  // The dump is UTF-8, whatever the system's own text is.
  EXPECT_NE(dump.find("    - \"\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB(&F)\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("      - \"\xE7\xB5\x82\xE4\xBA\x86(&X)\" disabled\n      ---\n      - \"&Checked\" checked\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("      - \"alpha\"\n      -* \"beta\"\n      - \"\xE8\xA1\xA8\xE7\xA4\xBA\"\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("    BUTTON \"&Go\" "), std::string::npos) << dump;
}

TEST_F(ScriptSteps, ScreenshotIsAPngOfTheScreen) {
  std::string file = drive_ / "shot.png";
  // The pointer is moved first because it is drawn into the picture and must be at a known pixel.
  EXPECT_EQ(run(("move 600 400\nscreenshot " + file)), "");
  auto png = gdi::readPng(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 640);
  EXPECT_EQ(png->height, 480);
  // The arrow pointer's tip, black, sits at the mouse position.
  EXPECT_EQ(png->at(600, 400), gdi::kBlackPixel);
  // A path that cannot be written fails the step and names the file, so a missing picture does not
  // go unnoticed.
  EXPECT_EQ(run("screenshot /nonexistent/dir/shot.png"),
            "line 1: screenshot: cannot write the screenshot /nonexistent/dir/shot.png");
}

}  // namespace
}  // namespace boot
