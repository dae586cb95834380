// The program on a scratch drive with frmMain up, and a queue of steps that the
// dialogs' modal loops run one at a time while they wait for input.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_file_access.h"
#include "app/dialogs/frm_item_setting.h"
#include "app/dialogs/frm_other_setting.h"
#include "app/dialogs/frm_view.h"
#include "app/dialogs/main_topmost.h"
#include "app/settings/app_constants.h"
#include "app/settings/tests/program_fixture.h"
#include "forms/control.h"
#include "platform/help/help.h"
#include "platform/kernel/system_info.h"
#include "platform/user/menus/menu.h"

namespace app::testing {

class DialogsTest : public ProgramTest {
 protected:
  void SetUp() override {
    help::reset();
    kernel::SystemInfo::system().reset();
    ProgramTest::SetUp();
    makeDir("TESSIVO");
    forms::App().Path = "C:\\TESSIVO";
    steps.clear();
    user::setIdleHandler([this](std::int32_t) {
      if (steps.empty()) {
        ADD_FAILURE() << "a modal loop waits with no step left";
        PostQuitMessage(0);
        return;
      }
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
      // Wakes the waiting loop, so that it sees a dialog the step has closed.
      PostMessage(0, WM_NULL, 0, 0);
    });
  }

  void TearDown() override {
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were not run";
    DiscardFileAccessForm();
    DiscardItemSettingForm();
    DiscardOtherSettingForm();
    DiscardViewForm();
    DiscardAboutForm();
    ProgramTest::TearDown();
    help::reset();
  }

  // Runs when the next modal loop waits.
  void then(std::function<void()> step) { steps.push_back(std::move(step)); }

  static void clickOn(const forms::Control& c) {
    RECT r = robot::screenRect(c.hWnd());
    robot::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    robot::runUntilIdle();
  }
  static void doubleClickLine(const forms::Control& list, const std::string& line) {
    robot::pick(list.form().hWnd(), line, true);
    robot::runUntilIdle();
  }
  static void typeInto(forms::Control& box, const std::string& cp932) {
    box.SetFocus();
    robot::runUntilIdle();
    robot::type(cp932);
    robot::runUntilIdle();
  }
  // Answers the message box on top with the button captioned so; returns its text.
  static std::string answerBox(const std::string& button) {
    HWND box = robot::messageBoxOnTop();
    if (!box) {
      ADD_FAILURE() << "no message box";
      return {};
    }
    std::string text = robot::messageBoxText(box);
    robot::press(box, button);
    robot::runUntilIdle();
    return text;
  }

  static bool mainOnTop() {
    return (static_cast<DWORD>(GetWindowLong(frmMain().hWnd(), GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0;
  }
  static bool onTopItemChecked() {
    return (GetMenuState(GetSystemMenu(frmMain().hWnd(), FALSE), 0xEFFF, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  static void closeBox(const forms::Form& form) {
    SendMessage(form.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    robot::runUntilIdle();
  }

  std::string ini() const { return readFile("WINDOWS/TESSIVOW.INI"); }

  std::deque<std::function<void()>> steps;
};

}  // namespace app::testing
