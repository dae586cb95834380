// Runs where a display is available (for instance under xvfb-run); skipped elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/display/sdl/sdl_backend.h"
#include "platform/gdi/screen.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

namespace display {
namespace {

// A window procedure has no fixture to write to, so the characters gather here; the test clears it
// before it types.
std::string typed;

LRESULT recordChars(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR) typed += static_cast<char>(wp);
  return DefWindowProc(hwnd, msg, wp, lp);
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) GTEST_SKIP() << "no display";
    user::resetSystem();
    gdi::Screen::system().reset();
    user::registerStandardClasses();
    std::string error;
    // At scale 2 a system pixel is two host pixels wide and high; the motion sent below relies on
    // it.
    backend_ = SdlBackend::open(2, error);
    ASSERT_TRUE(backend_) << error;
  }
  // Takes an event the whole way before returning: onto SDL's queue, through the backend's wait,
  // then through the message loop, so that expectations can follow at once.
  void deliver(SDL_Event e) {
    SDL_PushEvent(&e);
    backend_->waitForInput(100);
    user::runUntilIdle();
  }
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlWindow, HostInputReachesTheSystemAtTheScale) {
  WNDCLASS wc{};
  wc.lpfnWndProc = recordChars;
  wc.lpszClassName = "SdlTyping";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("SdlTyping", "typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0, 0, 0, nullptr);
  SetActiveWindow(hwnd);
  SetFocus(hwnd);
  backend_->present();
  // Let the window system's own events (mapping, the pointer entering) go by first.
  for (int i = 0; i < 5; ++i) backend_->waitForInput(20);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Odd on purpose: 81 / 2 and 41 / 2 leave a remainder, and the expected (40, 20) shows that it
  // is dropped.
  motion.motion.x = 81;
  motion.motion.y = 41;
  deliver(motion);
  EXPECT_EQ(user::input::cursorPos(), (POINT{40, 20}));

  typed.clear();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The three UTF-8 bytes of the kana are expected as the two bytes 82 A0. recordChars keeps one
  // byte of each WM_CHAR, so they must come as two messages.
  SDL_strlcpy(text.text.text, "a\xE3\x81\x82", sizeof text.text.text);  // "a" and HIRAGANA A, UTF-8
  deliver(text);
  EXPECT_EQ(typed, "a\x82\xA0");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  deliver(quit);
  EXPECT_TRUE(backend_->takeQuitRequest());
  // The request is handed out once: the first call takes it.
  EXPECT_FALSE(backend_->takeQuitRequest());
}

}  // namespace
}  // namespace display
