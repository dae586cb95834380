// frmMain started on the scratch drive with its control libraries, and a
// queue of steps that modal loops (message boxes, dialogs) run one at a time.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/frm_view.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/group_list.h"
#include "app/settings/profile_keys.h"
#include "app/wallpaper/tests/wallpaper_fixture.h"
#include "forms/program.h"
#include "platform/robot/robot.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/messages.h"

namespace app::testing {

class MainWindowTest : public WallpaperTest {
 protected:
  void SetUp() override {
    WallpaperTest::SetUp();
    // The directory the program was started in, as the run time sets it.
    forms::App().Path = "C:\\WINDOWS";
    installSteps();
  }

  void TearDown() override {
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps were not run";
    DiscardViewForm();
    WallpaperTest::TearDown();
  }

  void installSteps() {
    user::setIdleHandler([this](std::int32_t) {
      if (steps_.empty()) {
        ADD_FAILURE() << "a modal loop waits with no step left";
        PostQuitMessage(0);
        return;
      }
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
  }

  // Runs when the next modal loop waits.
  void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // The next modal loop is a message box with this text; it is answered with `button`.
  void expectBox(const std::string& text, const std::string& button) {
    then([text, button] {
      HWND box = robot::messageBoxOnTop();
      ASSERT_NE(box, 0) << "no message box for: " << text::toUtf8(text);
      EXPECT_EQ(text::toUtf8(robot::messageBoxText(box)), text::toUtf8(text));
      robot::press(box, button);
    });
  }

  static HWND mainWindow() { return frmMain().hWnd(); }
  // A menu item of frmMain by its name, as a person chooses it: its menu
  // hears that it opens, and a disabled item cannot be chosen.
  static void choose(const char* item) {
    forms::MenuItem& chosen = frmMain().menu(item);
    HWND w = mainWindow();
    SendMessage(w, WM_INITMENU, GetMenu(w), 0);
    SendMessage(w, WM_INITMENUPOPUP, chosen.parent()->popup(), 0);
    robot::runUntilIdle();
    if (!chosen.Enabled) throw robot::Failure(std::string(item) + " is disabled");
    SendMessage(w, WM_COMMAND, static_cast<WPARAM>(chosen.command()), 0);
    robot::runUntilIdle();
  }
  static POINT centreOf(const forms::Control& c) {
    RECT r = robot::screenRect(c.hWnd());
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  static void clickOn(const forms::Control& c) {
    POINT p = centreOf(c);
    robot::click(p.x, p.y);
    robot::runUntilIdle();
  }

  // Asks the main window to close; true when the program ended.
  static bool closeMain() {
    try {
      frmMain().Unload();
    } catch (const forms::EndProgram&) {
      return true;
    }
    return !frmMain().loaded();
  }

  // The program ended and started again on the same drive, as a person would.
  void restart() {
    DiscardViewForm();
    closeProgramWindows();
    AppSettings = {};
    ResetGroupListState();
    frmMain().Show();
    robot::runUntilIdle();
  }

  // Lines of n entries c:\windows\e<i>.bmp, and a file list of `files` names.
  static std::vector<std::string> entries(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("[C]c:\\windows\\e" + std::to_string(i) + ".bmp");
    return lines;
  }
  static std::vector<std::string> files(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("f" + std::to_string(i) + ".bmp");
    return names;
  }

 private:
  std::deque<std::function<void()>> steps_;
};

}  // namespace app::testing
