/*
 * Drives the help window the way a program and a person would: WinHelp calls from two caller
 * windows on one side, robot clicks and keys on the other. The fixture writes TEST.HLP to a
 * scratch drive, runs on a virtual clock and answers message boxes from the idle handler, so boxes
 * holds what the user was told. After input a test runs the loop until idle, then compares the
 * title, lines, focus or scroll position that results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/help/help.h"
#include "platform/help/topic_view.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/robot/robot.h"
#include "platform/user/input/cursor.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/user.h"
#include "platform/user/windows/window.h"

namespace {

// The text stops right after the title of topic long, so what longHelpFile adds becomes that
// topic's body. toc has no context number and is reached by HELP_INDEX; [[wall]] has no label and
// shows the title 壁紙 instead.
constexpr char kHelpFile[] =
    "; a small help file\n"
    "@help テスト ヘルプ\n"
    "@contents toc\n"
    "\n"
    "@topic toc\n"
    "@title 目次\n"
    "* [[wall]]\n"
    "* [[other|その他のこと]]\n"
    "\n"
    "@topic wall 5000\n"
    "@title 壁紙\n"
    "@keywords 壁紙; 壁紙の貼り付け\n"
    "壁紙を貼る話です。\n"
    "\n"
    "@topic other 17\n"
    "@title その他\n"
    "@keywords 壁; その他\n"
    "ほかの話です。[[toc|目次]]へ戻れます。\n"
    "\n"
    "@topic long 99\n"
    "@title 長い話\n";

// A topic longer than the window, with a jump at its end.
std::string longHelpFile() {
  std::string file = kHelpFile;
  for (int i = 0; i < 60; ++i) file += "段落 " + std::to_string(i) + " です。\n\n";
  return file + "[[toc|終わりの目次]]\n";
}

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    user::resetSystem();
    help::reset();
    kernel::Clock::system().useVirtual(0);
    user::registerStandardClasses();
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS;  // the windows of two programs
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "HelpCaller";
    RegisterClass(&wc);
    // Instance handles 1 and 2 make the callers two programs; the quit test needs one to leave
    // while the other still uses the window.
    mainWindow = CreateWindow("HelpCaller", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 1, nullptr);
    otherProgram = CreateWindow("HelpCaller", "other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 2, nullptr);
    drive.write("WINDOWS/TEST.HLP", longHelpFile());
    // Message boxes are read and answered as a person would.
    user::setIdleHandler([this](std::int32_t) {
      // WinHelp waits inside its box until this runs and presses OK, so boxes is already filled
      // when the call returns.
      if (HWND box = robot::messageBoxOnTop()) {
        boxes.push_back(robot::messageBoxText(box));
        robot::press(box, "OK");
      }
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it goes first.
    user::setIdleHandler({});
    help::reset();
    user::resetSystem();
  }

  static void clickJump(const std::string& text) {
    // The rectangle is empty when the jump is not in view, and a click at its centre would then
    // hit something else.
    RECT r = help::jumpRect(text);
    ASSERT_LT(r.left, r.right) << "no jump " << text;
    robot::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    robot::runUntilIdle();
  }

  kernel::testing::ScratchDrive drive;
  HWND mainWindow = 0;
  HWND otherProgram = 0;
  std::vector<std::string> boxes;
};

TEST_F(Help, ContentsJumpsAndBackInOneWindow) {
  EXPECT_TRUE(WinHelp(mainWindow, "TEST.HLP", HELP_INDEX, 0));
  HWND window = help::window();
  ASSERT_NE(window, 0);
  EXPECT_EQ(robot::windowText(window), "テスト ヘルプ");
  EXPECT_EQ(help::shownTitle(), "目次");
  EXPECT_EQ(help::shownLines(), (std::vector<std::string>{"・壁紙", "・その他のこと"}));

  // The pointer is a hand over a jump only.
  RECT jump = help::jumpRect("壁紙");
  robot::move((jump.left + jump.right) / 2, (jump.top + jump.bottom) / 2);
  robot::runUntilIdle();
  EXPECT_EQ(user::currentCursor().system, user::SystemCursor::Hand);
  // 40 pixels to the right of the jump, still on its line.
  robot::move(jump.right + 40, jump.top);
  robot::runUntilIdle();
  EXPECT_EQ(user::currentCursor().system, user::SystemCursor::Arrow);

  clickJump("壁紙");
  EXPECT_EQ(help::shownTitle(), "壁紙");
  // Asked again, the same window comes back from its icon; Tab and Enter follow a jump too.
  CloseWindow(window);
  // A full path in lower case names the same file as TEST.HLP did; 17 is topic other. The handle
  // stays the same, so the window was restored and not made anew.
  EXPECT_TRUE(WinHelp(mainWindow, "c:\\windows\\test.hlp", HELP_CONTEXT, 17));
  EXPECT_EQ(help::window(), window);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(help::shownTitle(), "その他");
  // Showing a topic leaves no jump chosen, so the first Tab takes the topic's first and only jump,
  // 目次.
  robot::key("tab");
  robot::key("enter");
  robot::runUntilIdle();
  EXPECT_EQ(help::shownTitle(), "目次");

  // The visits were 目次, 壁紙, その他 and 目次 again; back walks them from the last but one.
  for (const char* expected : {"その他", "壁紙", "目次"}) {
    robot::press(window, "戻る(B)");
    robot::runUntilIdle();
    EXPECT_EQ(help::shownTitle(), expected);
  }
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, 3)));  // nothing left to go back to
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Help, AskingForTheShownTopicAgainAddsNoStepBack) {
  WinHelp(mainWindow, "TEST.HLP", HELP_INDEX, 0);
  WinHelp(mainWindow, "TEST.HLP", HELP_CONTEXT, 17);
  // The second request for topic 17 is the one that must add no visit: a single press of back
  // reaches 目次 and leaves the button disabled.
  WinHelp(mainWindow, "TEST.HLP", HELP_CONTEXT, 17);
  robot::press(help::window(), "戻る(B)");
  robot::runUntilIdle();
  EXPECT_EQ(help::shownTitle(), "目次");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(help::window(), 3)));
}

TEST_F(Help, TabScrollsTheNextJumpIntoViewInALongTopic) {
  EXPECT_TRUE(WinHelp(mainWindow, "TEST.HLP", HELP_CONTEXT, 99));
  EXPECT_EQ(help::shownTitle(), "長い話");
  RECT hidden = help::jumpRect("終わりの目次");
  EXPECT_EQ(hidden.left, hidden.right);  // below the window's bottom
  robot::key("tab");
  robot::runUntilIdle();
  RECT shown = help::jumpRect("終わりの目次");
  EXPECT_LT(shown.left, shown.right);
  RECT window = robot::screenRect(help::window());
  EXPECT_LE(shown.bottom, window.bottom);
  robot::key("enter");
  robot::runUntilIdle();
  EXPECT_EQ(help::shownTitle(), "目次");
  // Back returns to the place it was left, the jump still in view.
  robot::press(help::window(), "戻る(B)");
  robot::runUntilIdle();
  EXPECT_EQ(help::shownTitle(), "長い話");
  EXPECT_LT(help::jumpRect("終わりの目次").left, help::jumpRect("終わりの目次").right);
}

// The topic's bar: a press on it takes the focus from the buttons to the topic,
// the thumb dragged down scrolls, and once the button is up the pointer moving
// over the text scrolls no more.
TEST_F(Help, TheThumbDragsTheTopicUntilTheButtonIsUp) {
  ASSERT_TRUE(WinHelp(mainWindow, "TEST.HLP", HELP_CONTEXT, 99));
  HWND view = 0, button = 0;
  for (HWND child : robot::children(help::window())) {
    std::string cls = robot::className(child);
    if (cls == help::kTopicViewClass) view = child;
    if (cls == "BUTTON" && !button) button = child;
  }
  ASSERT_TRUE(view && button);
  SetFocus(button);
  ASSERT_EQ(GetFocus(), button);
  // The thumb is given relative to the view's window, so the window's corner is added. Two pixels
  // below its top is inside the thumb; the press has to hit the thumb and not the track, which
  // would start no drag.
  RECT window = robot::screenRect(view), thumb = user::windowScrollBar(view, 0, 1).thumb();
  const int x = window.left + (thumb.left + thumb.right) / 2, y = window.top + thumb.top + 2;
  robot::drag(x, y, x, window.bottom - 2);
  robot::runUntilIdle();
  EXPECT_EQ(GetFocus(), view);
  const int dragged = help::topLine(view);
  EXPECT_GT(dragged, 0);
  robot::move(window.left + 10, window.top + 10);
  robot::runUntilIdle();
  EXPECT_EQ(help::topLine(view), dragged);
}

TEST_F(Help, SearchFindsKeywordsByTheirFirstCharactersAndShowsTheTopic) {
  EXPECT_TRUE(WinHelp(mainWindow, "TEST.HLP", HELP_PARTIALKEY, reinterpret_cast<LPARAM>("")));
  HWND dialog = help::searchDialog();
  ASSERT_NE(dialog, 0);
  EXPECT_FALSE(IsWindowEnabled(help::window()));
  std::vector<HWND> lists;
  for (HWND child : robot::children(dialog))
    if (robot::isListBox(child)) lists.push_back(child);
  ASSERT_EQ(lists.size(), 2u);
  // Two keywords from topic wall and two from other.
  EXPECT_EQ(robot::listItems(lists[0]).size(), 4u);

  robot::type("壁");
  robot::runUntilIdle();
  // 壁 comes first although its topic stands later in the file than the one with 壁紙. The topic list
  // follows the first match, so it shows その他.
  EXPECT_EQ(robot::listItems(lists[0]), (std::vector<std::string>{"壁", "壁紙", "壁紙の貼り付け"}));
  EXPECT_EQ(robot::listItems(lists[1]), std::vector<std::string>{"その他"});
  robot::type("紙の");
  robot::runUntilIdle();
  // The field now holds 壁紙の, as the characters were typed after 壁.
  EXPECT_EQ(robot::listItems(lists[0]), std::vector<std::string>{"壁紙の貼り付け"});
  EXPECT_EQ(robot::listItems(lists[1]), std::vector<std::string>{"壁紙"});

  robot::press(dialog, "表示(D)");
  robot::runUntilIdle();
  EXPECT_EQ(help::searchDialog(), 0);
  EXPECT_TRUE(IsWindowEnabled(help::window()));
  EXPECT_EQ(help::shownTitle(), "壁紙");

  // A program asking for a topic meanwhile takes the dialog away.
  robot::press(help::window(), "検索(S)");
  robot::runUntilIdle();
  ASSERT_NE(help::searchDialog(), 0);
  EXPECT_TRUE(WinHelp(mainWindow, "TEST.HLP", HELP_CONTEXT, 17));
  EXPECT_EQ(help::searchDialog(), 0);
  EXPECT_TRUE(IsWindowEnabled(help::window()));
  EXPECT_EQ(help::shownTitle(), "その他");
}

TEST_F(Help, QuitClosesTheWindowWhenNoProgramUsesItAnyMore) {
  WinHelp(mainWindow, "TEST.HLP", HELP_INDEX, 0);
  WinHelp(otherProgram, "TEST.HLP", HELP_CONTEXT, 17);
  // The window stays while otherProgram has not quit.
  EXPECT_TRUE(WinHelp(mainWindow, "", HELP_QUIT, 0));
  EXPECT_NE(help::window(), 0);
  EXPECT_TRUE(WinHelp(otherProgram, "", HELP_QUIT, 0));
  EXPECT_EQ(help::window(), 0);
  EXPECT_TRUE(WinHelp(otherProgram, "", HELP_QUIT, 0));  // nothing open: still fine

  EXPECT_FALSE(WinHelp(mainWindow, "TEST.HLP", 0x0999, 0));
  EXPECT_FALSE(WinHelp(mainWindow, nullptr, HELP_INDEX, 0));
  EXPECT_EQ(help::window(), 0);
  // Seven WinHelp calls were made; the two refused ones are recorded as well.
  ASSERT_EQ(help::calls().size(), 7u);
  EXPECT_EQ(help::calls()[1].context, 17);
  EXPECT_EQ(help::calls()[2].command, HELP_QUIT);
}

// A file near the size limit, one paragraph of jumps and a long run of blanks,
// is laid out whole: each line costs what it holds, not what came before it.
TEST_F(Help, AParagraphOfAMegabyteIsLaidOutInOnePass) {
  std::string file = "@help 大きい\n@topic big 1\n@title 大きい話\n" + std::string(300000, ' ');
  int jumps = 0;
  // At 11 bytes a jump, this gives about 63,600 jumps and stops just under a million bytes, below
  // the limit of 1024 * 1024 that the damaged-file test goes over by one.
  for (; file.size() < 1000000 - 32; ++jumps) file += "[[big|ab]] ";
  drive.write("WINDOWS/BIG.HLP", file + "\n");
  ASSERT_TRUE(WinHelp(mainWindow, "BIG.HLP", HELP_CONTEXT, 1));
  std::vector<std::string> shown = help::shownLines();
  std::size_t words = 0;
  for (const std::string& line : shown)
    for (std::size_t at = line.find("ab"); at != std::string::npos; at = line.find("ab", at + 2)) ++words;
  // None of the jump texts is lost or split between lines.
  EXPECT_EQ(words, static_cast<std::size_t>(jumps));
  EXPECT_GT(shown.size(), 1000u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Help, AMissingOrDamagedFileOrAnUnknownNumberIsToldAndNothingOpens) {
  const std::string damaged = "ヘルプ ファイル c:\\windows\\bad.hlp は壊れているため表示できません。\n\n";
  struct Case {
    std::optional<std::string> bytes;  // none: no file
    LPARAM context;
    std::string message;
  } cases[] = {
      {std::nullopt, 5000, "ヘルプ ファイル c:\\windows\\bad.hlp が見つかりません。"},
      {"", 5000, damaged + "行 1: 「@help」で始まるヘルプ ファイルではありません。"},
      {"@help 題\n@topic a\n", 5000, damaged + "行 2: トピック a に「@title」がありません。"},
      {"@help 題\n@topic a\n\n@topic b\n@title B\n", 5000, damaged + "行 2: トピック a に「@title」がありません。"},
      {"@help 題\n@topic a\n@title A\n[[b]]\n", 5000, damaged + "行 4: ジャンプ先のトピック b がありません。"},
      {"@help 題\n@topic a\n@title A\n@frame 1\n", 5000, damaged + "行 4: 「@frame」は知らない指定です。"},
      {"text\n", 5000, damaged + "行 1: 「@topic」より前に本文があります。"},
      {std::string("@help 題\n\x00\x01\xFF\x81", sizeof "@help 題\n\x00\x01\xFF\x81" - 1), 5000,
       damaged + "行 2: 文字として読めないバイトがあります。"},
      {std::string(1024 * 1024 + 1, 'x'), 5000, damaged + "ファイルが大きすぎます。"},
      {"@help 題\n@topic a 7\n@title A\n", 5000,
       "ヘルプ ファイル c:\\windows\\bad.hlp に、番号 5000 のトピックはありません。"},
  };
  // BAD.HLP is removed before each case, so the one without bytes really finds no file and nothing
  // is left from the case before.
  for (const Case& c : cases) {
    ::unlink(drive.host("WINDOWS/BAD.HLP").c_str());
    if (c.bytes) drive.write("WINDOWS/BAD.HLP", *c.bytes);
    boxes.clear();
    EXPECT_FALSE(WinHelp(mainWindow, "BAD.HLP", HELP_CONTEXT, c.context));
    // ASSERT, since boxes[0] is read next; exactly one box also rules out a second message.
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(boxes[0], c.message);
    EXPECT_EQ(help::window(), 0);
  }
}

}  // namespace
