// A fresh system for each test: window system on a virtual clock, drive C:
// in a temporary directory, the forms run time in its start state, and a
// queue of steps that modal loops run one at a time while they wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "forms/form.h"
#include "forms/gdi_cache.h"
#include "forms/program.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/robot/robot.h"
#include "platform/user/controls/controls.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/user.h"

namespace forms::testing {

class FormsTest : public ::testing::Test {
 protected:
  static inline std::deque<std::function<void()>> steps;

  void SetUp() override {
    resetGdiCache();
    gdi::Objects::system().reset();
    gdi::Screen::system().reset();
    kernel::Clock::system().useVirtual(100000);
    user::resetSystem();
    user::registerStandardClasses();
    Program::system().reset();
    std::filesystem::create_directories(root / "WINDOWS");
    kernel::Tasks::system().reset();
    kernel::Drives::system().reset();
    kernel::Drives::system().map('C', root.string());
    kernel::Drives::system().setCurrentDirectory("C:\\");
    steps.clear();
    user::setIdleHandler([](std::int32_t) {
      if (steps.empty()) {
        ADD_FAILURE() << "a modal loop waits with no step left";
        PostQuitMessage(0);
        return;
      }
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
    });
  }

  void TearDown() override {
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were not run";
    user::setIdleHandler({});
    for (Form* form : Form::loadedForms()) form->destroyEverything();
    user::resetSystem();
    kernel::Tasks::system().reset();
  }

  // The centre of a control's window on the screen.
  static POINT centreOf(const Control& c) {
    RECT r;
    GetWindowRect(c.hWnd(), &r);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  static void clickOn(const Control& c) {
    POINT p = centreOf(c);
    robot::click(p.x, p.y);
    robot::runUntilIdle();
  }

  base::testing::TempDir dir_;
  std::filesystem::path root = dir_.path();
};

}  // namespace forms::testing
