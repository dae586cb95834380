// A fresh window system on a virtual clock for each test, and a window class that records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/user/windows/menu_hooks.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/user.h"

namespace user::testing {

// One message as the window procedure received it; the log keeps them in order of arrival.
struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Per-window behaviour: return a value to answer a message, nullopt to leave it to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// Gives each test a reset window system and a "TestWindow" class whose procedure logs messages and
// lets the test answer them. The log and handlers are static because a window procedure is a plain
// function with no fixture object to reach, so SetUp has to empty them between tests.
class UserTest : public ::testing::Test {
 protected:
  static inline std::vector<Logged> log;
  static inline std::map<HWND, Handler> handlers;
  static inline Handler creating;  // for the messages before CreateWindow returns
  MenuHooks savedHooks;

  static LRESULT recordingProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // Logged before any handler runs, so messages a handler answers appear too, and nested
    // messages follow the one that caused them.
    log.push_back({h, m, wp, lp});
    Handler* handler = nullptr;
    if (auto it = handlers.find(h); it != handlers.end()) handler = &it->second;
    else if (creating) handler = &creating;
    if (handler) {
      if (auto r = (*handler)(h, m, wp, lp)) return *r;
    }
    return DefWindowProc(h, m, wp, lp);
  }

  void SetUp() override {
    gdi::Objects::system().reset();
    gdi::Screen::system().reset();
    kernel::Clock::system().useVirtual(100000);
    resetSystem();
    // Kept so that TearDown can undo hooks a test replaces.
    savedHooks = menuHooks();
    log.clear();
    handlers.clear();
    creating = nullptr;
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = recordingProc;
    // A colour index plus one, not a brush handle; it gives the white background the paint tests
    // expect.
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "TestWindow";
    ASSERT_NE(RegisterClass(&wc), 0);
  }

  void TearDown() override {
    setMenuHooks(savedHooks);
    resetSystem();
    setIdleHandler({});
  }

  static HWND create(const char* title, DWORD style, int x, int y, int w, int h, HWND parent = 0, DWORD ex = 0,
                     WORD id = 0) {
    return CreateWindowEx(ex, "TestWindow", title, style, x, y, w, h, parent, id, 0, nullptr);
  }

  // The messages of one window, in order, among those asked for.
  static std::vector<UINT> messagesOf(HWND h, std::vector<UINT> wanted) {
    std::vector<UINT> out;
    for (const Logged& l : log) {
      if (l.hwnd == h && std::find(wanted.begin(), wanted.end(), l.message) != wanted.end()) out.push_back(l.message);
    }
    return out;
  }

  // Adds one for each match, as a true comparison counts as 1.
  static int count(HWND h, UINT message) {
    int n = 0;
    for (const Logged& l : log) n += l.hwnd == h && l.message == message;
    return n;
  }

  static void click(int x, int y, input::Button b = input::Button::Left) {
    // The move comes first so that press and release happen at the given point.
    input::mouseMove(x, y);
    input::mouseButton(b, true);
    input::mouseButton(b, false);
    runUntilIdle();
  }

  // Screen coordinates, not those of a window.
  static std::uint32_t pixel(int x, int y) { return gdi::Screen::system().surface().at(x, y); }
};

}  // namespace user::testing
