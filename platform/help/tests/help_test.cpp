#include <gtest/gtest.h>

#include <string>

#include "platform/help/help.h"
#include "platform/user/window.h"

namespace {

std::string textOf(HWND hwnd) {
  char buffer[256];
  int n = GetWindowText(hwnd, buffer, sizeof buffer);
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string lineOf(HWND helpWindow, int index) {
  HWND line = GetWindow(helpWindow, GW_CHILD);
  for (int i = 0; i < index && line; ++i) line = GetWindow(line, GW_HWNDNEXT);
  return line ? textOf(line) : "";
}

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    user::resetSystem();
    help::reset();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "HelpCaller";
    RegisterClass(&wc);
    mainWindow = CreateWindow("HelpCaller", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 1, nullptr);
    otherProgram = CreateWindow("HelpCaller", "other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 2, nullptr);
  }
  void TearDown() override {
    help::reset();
    user::resetSystem();
  }
  HWND mainWindow = 0;
  HWND otherProgram = 0;
};

TEST_F(Help, ShowsTheFileAndTopicAskedForUntilQuit) {
  EXPECT_TRUE(WinHelp(mainWindow, "TESSIVOW.HLP", HELP_CONTEXT, 5000));
  HWND window = help::window();
  ASSERT_NE(window, 0);
  EXPECT_EQ(FindWindow(help::kWindowClass, nullptr), window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLong(window, GWL_STYLE) & WS_CAPTION);
  EXPECT_EQ(GetParent(window), 0);
  EXPECT_EQ(textOf(window), "ヘルプ - TESSIVOW.HLP");
  EXPECT_EQ(lineOf(window, 0), "ヘルプ ファイル: TESSIVOW.HLP");
  EXPECT_EQ(lineOf(window, 1), "トピック番号: 5000");

  struct Case {
    UINT command;
    LPARAM data;
    const char* line;
  } cases[] = {
      {HELP_INDEX, 0, "目次"},
      {HELP_PARTIALKEY, reinterpret_cast<LPARAM>(""), "キーワードの検索"},
      {HELP_PARTIALKEY, reinterpret_cast<LPARAM>("壁紙"), "キーワードの検索: 壁紙"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(WinHelp(mainWindow, "c:\\help\\TESSIVOW.HLP", c.command, c.data));
    EXPECT_EQ(help::window(), window) << c.line;  // the same window, updated
    EXPECT_EQ(lineOf(window, 1), c.line);
  }

  EXPECT_TRUE(WinHelp(mainWindow, "", HELP_QUIT, 0));
  EXPECT_EQ(help::window(), 0);
  EXPECT_FALSE(IsWindow(window));

  ASSERT_EQ(help::calls().size(), 5u);
  EXPECT_EQ(help::calls()[0].context, 5000);
  EXPECT_EQ(help::calls()[3].keyword, "壁紙");
  EXPECT_EQ(help::calls()[4].command, HELP_QUIT);
  EXPECT_EQ(help::calls()[4].hwnd, mainWindow);
}

TEST_F(Help, QuitLeavesTheWindowToAnotherProgramThatUsesIt) {
  WinHelp(mainWindow, "TESSIVOW.HLP", HELP_INDEX, 0);
  WinHelp(otherProgram, "OTHER.HLP", HELP_CONTEXT, 17);
  EXPECT_TRUE(WinHelp(mainWindow, "", HELP_QUIT, 0));
  EXPECT_NE(help::window(), 0);
  EXPECT_TRUE(WinHelp(otherProgram, "", HELP_QUIT, 0));
  EXPECT_EQ(help::window(), 0);
  EXPECT_TRUE(WinHelp(otherProgram, "", HELP_QUIT, 0));  // nothing open: still fine
}

TEST_F(Help, RefusesUnknownCommandsAndMissingFileNames) {
  EXPECT_FALSE(WinHelp(mainWindow, "TESSIVOW.HLP", 0x0999, 0));
  EXPECT_FALSE(WinHelp(mainWindow, nullptr, HELP_INDEX, 0));
  EXPECT_EQ(help::window(), 0);
  EXPECT_EQ(help::calls().size(), 2u);
}

}  // namespace
