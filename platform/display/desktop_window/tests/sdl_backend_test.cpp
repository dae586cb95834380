// Runs where a display is available (for instance under xvfb-run); skipped elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/testing/host_programs.h"
#include "platform/display/desktop_window/sdl_backend.h"
#include "platform/display/sdl/testing/x_pixels.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/drives.h"
#include "platform/shell/shell.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace display {
namespace {

std::string typed;
std::string dropped;
std::string pressed;  // L, R: the buttons the window was pressed with

LRESULT record(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR) typed += static_cast<char>(wp);
  if (msg == WM_LBUTTONDOWN) pressed += 'L';
  if (msg == WM_RBUTTONDOWN) pressed += 'R';
  if (msg == WM_DROPFILES) {
    char name[260] = {};
    DragQueryFile(static_cast<HDROP>(wp), 0, name, sizeof name);
    dropped = name;
    DragFinish(static_cast<HDROP>(wp));
    return 0;
  }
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
    backend_ = SdlBackend::open(2, error);
    ASSERT_TRUE(backend_) << error;
  }
  void deliver(SDL_Event e) {
    SDL_PushEvent(&e);
    backend_->waitForInput(100);
    user::runUntilIdle();
  }
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlWindow, HostInputReachesTheSystemAtTheScale) {
  WNDCLASS wc{};
  wc.lpfnWndProc = record;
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
  motion.motion.x = 81;
  motion.motion.y = 41;
  deliver(motion);
  EXPECT_EQ(user::input::cursorPos(), (POINT{40, 20}));

  // Left and right are the system's buttons; the middle one is none of them.
  pressed.clear();
  for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_LEFT}) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = button;
      e.button.x = 161;  // (80, 60): inside the client area
      e.button.y = 121;
      deliver(e);
    }
  }
  EXPECT_EQ(pressed, "RL");

  typed.clear();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "a\xE3\x81\x82", sizeof text.text.text);  // "a" and HIRAGANA A, UTF-8
  deliver(text);
  EXPECT_EQ(typed, "a\x82\xA0");

  // A file from the host's file manager, let go over the window at screen (50, 40).
  std::string dir = ::testing::TempDir();
  std::ofstream(dir + "SUNSET.BMP") << "BM";
  kernel::Drives::system().map('C', dir);
  DragAcceptFiles(hwnd, TRUE);
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_TRUE(window);
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  SDL_WarpMouseGlobal(wx + 100, wy + 80);
  SDL_Event drop{};
  drop.type = SDL_DROPBEGIN;
  deliver(drop);
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup((dir + "SUNSET.BMP").c_str());
  deliver(drop);
  drop.type = SDL_DROPCOMPLETE;
  drop.drop.file = nullptr;
  deliver(drop);
  EXPECT_EQ(dropped, "C:\\SUNSET.BMP");
  EXPECT_EQ(user::input::cursorPos(), (POINT{50, 40}));

  // Alt held while the host takes the keyboard away goes up with it.
  SDL_Event alt{};
  alt.type = SDL_KEYDOWN;
  alt.key.keysym.sym = SDLK_LALT;
  deliver(alt);
  EXPECT_LT(GetKeyState(VK_MENU), 0);
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  deliver(away);
  EXPECT_GE(GetKeyState(VK_MENU), 0);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  deliver(quit);
  EXPECT_TRUE(backend_->takeQuitRequest());
  EXPECT_FALSE(backend_->takeQuitRequest());
}

int runWithin10s(const std::string& command) { return std::system(("timeout 10 " + command).c_str()); }

// A compose sequence typed on the host's keyboard reaches the system as its
// character, with the window's video started while the rest of the start goes on.
TEST(SdlCompose, AComposeSequenceTypesItsCharacter) {
  for (const char* tool : {"Xvfb", "xdotool", "xmodmap", "dbus-daemon"})
    if (!base::testing::programExists(tool)) GTEST_SKIP() << "no " << tool;
  base::testing::XServer server = base::testing::startXvfb("640x480x24");
  setenv("DISPLAY", server.display.c_str(), 1);
  // A session bus, as a desktop session has: with it the video starts on its thread.
  base::testing::Process bus({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, {}, 3);
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.firstLine().c_str(), 1);
  // The locale's own table: no input method server, nobody's ~/.XCompose.
  setenv("LANG", "C.UTF-8", 1);
  for (const char* name : {"WAYLAND_DISPLAY", "LC_ALL", "LC_CTYPE", "XCOMPOSEFILE", "XMODIFIERS", "SDL_IM_MODULE"})
    unsetenv(name);
  setenv("HOME", ::testing::TempDir().c_str(), 1);
  // A compose key, as a keyboard that has one maps it.
  ASSERT_EQ(runWithin10s("xmodmap -e 'keycode 135 = Multi_key'"), 0);
  user::resetSystem();
  gdi::Screen::system().reset();
  user::registerStandardClasses();
  std::string error;
  ASSERT_TRUE(SdlBackend::beginOpeningDisplay(error)) << error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::open(1, error);
  ASSERT_TRUE(backend) << error;
  WNDCLASS wc{};
  wc.lpfnWndProc = record;
  wc.lpszClassName = "SdlCompose";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("SdlCompose", "compose", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0, 0, 0,
                           nullptr);
  SetActiveWindow(hwnd);
  SetFocus(hwnd);
  backend->present();
  SDL_SetWindowInputFocus(SDL_GetWindowFromID(1));
  for (int i = 0; i < 5; ++i) backend->waitForInput(20);

  typed.clear();
  ASSERT_EQ(runWithin10s("xdotool key --delay 30 Multi_key o o"), 0);
  for (int i = 0; i < 100 && typed.size() < 2; ++i) {
    backend->waitForInput(20);
    user::runUntilIdle();
  }
  EXPECT_EQ(typed, "\x81\x8B");  // DEGREE SIGN
}

std::uint32_t shownPixel(int x, int y) { return serverPixel(SDL_GetWindowFromID(1), x, y); }

void fill(int left, int top, int right, int bottom, std::uint32_t pixel) {
  gdi::Screen& screen = gdi::Screen::system();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) screen.surface().at(x, y) = pixel;
  screen.markDirty(RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)});
}

// Each screen pixel is a 2 x 2 block on the server; what changed and where the
// pointer was and is are sent again, and nothing else needs to be.
TEST_F(SdlWindow, TheServerShowsTheScreenAtTheScaleWithThePointerOnTop) {
  if (std::getenv("WAYLAND_DISPLAY") && !std::getenv("DISPLAY")) GTEST_SKIP() << "reads pixels back from X";
  constexpr std::uint32_t grey = 0x808080, red = 0xFF0000;
  // The desktop paints itself, and the window is mapped: what is sent before that is not kept.
  user::runUntilIdle();
  for (int i = 0; i < 5; ++i) backend_->waitForInput(20);
  user::input::mouseMove(100, 100);
  user::runUntilIdle();
  SetCursor(LoadCursor(0, IDC_ARROW));
  fill(0, 0, gdi::Screen::system().width(), gdi::Screen::system().height(), grey);
  fill(10, 10, 30, 20, red);
  backend_->present();
  EXPECT_EQ(shownPixel(2 * 15, 2 * 12), red);
  EXPECT_EQ(shownPixel(2 * 15 + 1, 2 * 12 + 1), red);
  EXPECT_EQ(shownPixel(2 * 5, 2 * 5), grey);
  // The arrow's tip on the mouse, white inside it.
  EXPECT_EQ(shownPixel(2 * 100, 2 * 100), gdi::kBlackPixel);
  EXPECT_EQ(shownPixel(2 * 101 + 1, 2 * 102 + 1), gdi::kWhitePixel);

  user::input::mouseMove(200, 150);
  user::runUntilIdle();
  SetCursor(LoadCursor(0, IDC_ARROW));
  fill(300, 300, 310, 310, red);
  backend_->present();
  EXPECT_EQ(shownPixel(2 * 101, 2 * 102), grey);
  EXPECT_EQ(shownPixel(2 * 201, 2 * 152), gdi::kWhitePixel);
  EXPECT_EQ(shownPixel(2 * 305, 2 * 305), red);
  EXPECT_EQ(shownPixel(2 * 15, 2 * 12), red);
}

}  // namespace
}  // namespace display
