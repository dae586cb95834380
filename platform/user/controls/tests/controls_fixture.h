// The window system with the standard classes, a top-level window to put
// controls on, and a script of input steps that modal loops run through the
// idle handler, one step each time the loop waits.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/user/controls/controls.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {

class ControlsTest : public UserTest {
 protected:
  static inline std::deque<std::function<void()>> steps;

  void SetUp() override {
    UserTest::SetUp();
    MenuTable::system().reset();
    registerStandardClasses();
    steps.clear();
    setIdleHandler([](std::int32_t) {
      if (steps.empty()) {
        ADD_FAILURE() << "a modal loop waits with no step left";
        PostQuitMessage(0);
        return;
      }
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
    });
    top = create("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300);
    ASSERT_NE(top, 0);
  }

  void TearDown() override {
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were not run";
    MenuTable::system().reset();
    UserTest::TearDown();
  }

  HWND child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, WORD id) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top, id, 0, nullptr);
  }

  // A point of a window's client area on the screen.
  static POINT screenPoint(HWND hwnd, int x, int y) {
    POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(hwnd, &p);
    return p;
  }
  static void clickAt(HWND hwnd, int x, int y) {
    POINT p = screenPoint(hwnd, x, y);
    click(p.x, p.y);
  }
  static void doubleClickAt(HWND hwnd, int x, int y) {
    POINT p = screenPoint(hwnd, x, y);
    click(p.x, p.y);
    click(p.x, p.y);
  }
  // Input only, for steps run inside a modal loop (which does its own dispatching).
  static void clickRaw(POINT p) {
    input::mouseMove(p.x, p.y);
    input::mouseButton(input::Button::Left, true);
    input::mouseButton(input::Button::Left, false);
  }
  static void press(WORD vk) {
    input::key(vk, true);
    input::key(vk, false);
  }
  static void pressWith(WORD modifier, WORD vk) {
    input::key(modifier, true);
    press(vk);
    input::key(modifier, false);
  }
  static void type(std::string_view s) {
    for (char c : s) input::character(static_cast<BYTE>(c));
  }

  // WM_COMMAND notifications `code` from the control `id` that reached the top window.
  int notifications(WORD id, WORD code) const {
    int n = 0;
    for (const Logged& l : log)
      n += l.hwnd == top && l.message == WM_COMMAND && l.wParam == id &&
           HIWORD(static_cast<std::uint32_t>(l.lParam)) == code;
    return n;
  }

  HWND top = 0;
};

}  // namespace user::testing
