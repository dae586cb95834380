/*
 * Injects mouse and keyboard input and checks which window hears of it, in which messages, and
 * what becomes of activation, focus, capture, the cursor and the menus. A test creates windows,
 * lets runUntilIdle drain what creation caused, clears log where old entries would spoil a count,
 * injects input and then reads log. Calls such as input::mouseMove and input::key need a
 * runUntilIdle before their effect is checked, while the tests check straight after click. An
 * entry in handlers can answer a message for its window by returning a value, and nullopt
 * declines. Time is moved by hand through the system clock, so that click timing does not depend
 * on the machine.
 */
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

using Input = UserTest;

// Screen point of a client point.
POINT onScreen(HWND h, int x, int y) {
  // Coordinates are 16 bits wide, and brace initialisation refuses to narrow an int without the
  // casts.
  POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  ClientToScreen(h, &p);
  return p;
}

// The two windows overlap from (100, 100) on, so each click must land on a part of its target that
// the other window does not cover.
TEST_F(Input, ClickActivatesAndBringsForwardUnlessEaten) {
  HWND back = create("back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND front = create("front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 200);
  runUntilIdle();
  ASSERT_EQ(GetActiveWindow(), front);
  log.clear();
  // This point is left of x = 100, where front begins, so the click reaches back although front is
  // above it.
  POINT p = onScreen(back, 10, 20);
  click(p.x, p.y);
  EXPECT_EQ(GetActiveWindow(), back);
  EXPECT_EQ(GetTopWindow(0), back);
  EXPECT_EQ(GetFocus(), back);
  // The order matters: the window is asked and activated before it sees the button go down.
  EXPECT_EQ(messagesOf(back, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  for (const Logged& l : log) {
    if (l.hwnd == back && l.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(l.wParam, MK_LBUTTON);
      // The message carries client coordinates, so the values given to onScreen come back
      // unchanged.
      EXPECT_EQ(l.lParam, MAKELPARAM(10, 20));
    }
    if (l.hwnd == back && l.message == WM_ACTIVATE) {
      EXPECT_EQ(l.wParam, WA_CLICKACTIVE);
    }
  }
  // Front lost its active state exactly once; a second message would mean that activation went
  // back and forth.
  EXPECT_EQ(count(front, WM_NCACTIVATE), 1);

  handlers[front] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // This answer accepts the activation but drops the press. The release is not dropped, hence
    // the counts of 0 and 1 below.
    if (m == WM_MOUSEACTIVATE) return MA_ACTIVATEANDEAT;
    return std::nullopt;
  };
  log.clear();
  // Back is now on top and ends at 200, so a client point that is beyond 250 on the screen is
  // needed to hit front.
  p = onScreen(front, 150, 150);
  click(p.x, p.y);
  EXPECT_EQ(GetActiveWindow(), front);
  EXPECT_EQ(count(front, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(count(front, WM_LBUTTONUP), 1);
}

TEST_F(Input, AChildOfTheDesktopIsNeverActivated) {
  HWND main = create("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND caption = create("", WS_CHILD | WS_BORDER, 300, 300, 60, 20, GetDesktopWindow());
  // The window is still hidden here. SWP_NOACTIVATE and then SW_SHOWNA place and show it without
  // taking activation from main.
  SetWindowPos(caption, HWND_TOPMOST, 300, 300, 60, 20, SWP_NOACTIVATE);
  ShowWindow(caption, SW_SHOWNA);
  runUntilIdle();
  EXPECT_EQ(GetTopWindow(0), caption);
  EXPECT_EQ(GetParent(caption), GetDesktopWindow());
  // The point is (10, 5) inside the 60 by 20 window. The press is delivered to it, yet main stays
  // active.
  click(310, 305);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(count(caption, WM_LBUTTONDOWN), 1);
  SetActiveWindow(main);
  EXPECT_EQ(GetTopWindow(0), caption);  // still above the active window
}

TEST_F(Input, CaptureTakesTheMouseWhereverItIs) {
  HWND a = create("", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND b = create("", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
  runUntilIdle();
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  log.clear();
  // The pointer is inside b, which spans x from 200 to 300, but a holds the capture. As a is a
  // borderless window at the origin, its client coordinates equal the screen's, even beyond its
  // own edge.
  input::mouseMove(250, 50);
  runUntilIdle();
  EXPECT_EQ(count(b, WM_MOUSEMOVE), 0);
  // An ASSERT, because log.back() below needs at least one entry.
  ASSERT_EQ(count(a, WM_MOUSEMOVE), 1);
  EXPECT_EQ(log.back().lParam, MAKELPARAM(250, 50));
  // Let go over another window, that window hears of the mouse without waiting for a move.
  ReleaseCapture();
  runUntilIdle();
  ASSERT_EQ(count(b, WM_MOUSEMOVE), 1);
  // The same screen point seen from b: 250 - 200 = 50.
  EXPECT_EQ(log.back().lParam, MAKELPARAM(50, 50));
  input::mouseMove(251, 50);
  runUntilIdle();
  EXPECT_EQ(count(b, WM_MOUSEMOVE), 2);
  // Let go over the captured window itself: nothing new to tell.
  SetCapture(b);
  ReleaseCapture();
  runUntilIdle();
  EXPECT_EQ(count(b, WM_MOUSEMOVE), 2);
  // Capture ends with the window.
  SetCapture(b);
  // The window is destroyed while it holds the capture, so no stale handle may be left behind.
  DestroyWindow(b);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Input, DisabledWindowsTakeNoInput) {
  HWND owner = create("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
  HWND button = create("", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, owner);
  // The dialog starts at x = 350, to the right of its owner, so it does not cover the button that
  // is clicked below.
  HWND dialog = create("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 350, 0, 100, 100, owner);
  runUntilIdle();
  EnableWindow(owner, FALSE);
  EXPECT_EQ(count(owner, WM_ENABLE), 1);
  log.clear();
  POINT p = onScreen(button, 5, 5);
  click(p.x, p.y);
  // One pixel further on, so that there is a real change of position to report.
  input::mouseMove(p.x + 1, p.y);
  runUntilIdle();
  // The button itself is enabled; its disabled parent is enough to keep input from both. The
  // dialog therefore stays active.
  for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_MOUSEACTIVATE}) {
    EXPECT_EQ(count(button, m), 0) << m;
    EXPECT_EQ(count(owner, m), 0) << m;
  }
  EXPECT_EQ(GetActiveWindow(), dialog);
  EnableWindow(owner, TRUE);

  // A disabled child leaves the click to its parent.
  EnableWindow(button, FALSE);
  log.clear();
  click(p.x, p.y);
  EXPECT_EQ(count(button, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(count(owner, WM_LBUTTONDOWN), 1);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleAndTheTime) {
  WNDCLASS wc;
  // No CS_DBLCLKS is set for this class, so its windows get a second plain press however quick the
  // clicks are.
  wc.lpfnWndProc = recordingProc;
  wc.lpszClassName = "NoDoubleClicks";
  RegisterClass(&wc);
  HWND plain = CreateWindow("NoDoubleClicks", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, 0, 0, 0, nullptr);
  HWND dbl = create("", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  runUntilIdle();
  // The gap is in milliseconds between two clicks on the same spot. 499 still makes a double click
  // and 600 does not.
  struct Case {
    HWND hwnd;
    std::uint32_t gap;
    int dblclks;
  } cases[] = {{dbl, 100, 1}, {dbl, 499, 1}, {dbl, 600, 0}, {plain, 100, 0}};
  for (const Case& c : cases) {
    log.clear();
    RECT r;
    GetWindowRect(c.hwnd, &r);
    click(r.left + 5, r.top + 5);
    kernel::Clock::system().advance(c.gap);
    click(r.left + 5, r.top + 5);
    EXPECT_EQ(count(c.hwnd, WM_LBUTTONDBLCLK), c.dblclks) << c.gap;
    // There are two presses in each case, and a double click takes the place of the second: 2 - 1
    // = 1 plain press, otherwise 2.
    EXPECT_EQ(count(c.hwnd, WM_LBUTTONDOWN), 2 - c.dblclks) << c.gap;
    // Long enough that the first click of the next case cannot pair with the last click of this
    // one.
    kernel::Clock::system().advance(1000);
  }
}

TEST_F(Input, TheFrameMovesMinimisesAndMaximises) {
  HWND w = create("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  runUntilIdle();
  // Drag by the caption.
  input::mouseMove(200, 110);
  // The whole drag, release included, is queued before any of it is handled.
  input::mouseButton(input::Button::Left, true);
  input::mouseMove(230, 150);
  input::mouseMove(260, 190);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  // The pointer went from (200, 110) to (260, 190), so the window moves by (60, 80): 100 + 60 =
  // 160 and 100 + 80 = 180, with its size kept.
  EXPECT_EQ(r, (RECT{160, 180, 360, 330}));
  EXPECT_EQ(GetCapture(), 0);

  // Size by the right edge of the frame.
  kernel::Clock::system().advance(1000);
  // Two pixels inside the right edge at 360. The pull of 40 makes that edge 400, and the change in
  // y has no effect because only the side was grabbed.
  input::mouseMove(358, 255);
  input::mouseButton(input::Button::Left, true);
  input::mouseMove(398, 200);
  input::mouseButton(input::Button::Left, false);
  runUntilIdle();
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{160, 180, 400, 330}));

  // Keeps the next press from pairing with the earlier ones.
  kernel::Clock::system().advance(1000);
  int titleY = r.top + 10;
  click((r.left + r.right) / 2, titleY);
  // Two caption clicks 100 ms apart count as a double click, which maximises the window.
  kernel::Clock::system().advance(100);
  click((r.left + r.right) / 2, titleY);
  EXPECT_TRUE(IsZoomed(w));
  kernel::Clock::system().advance(1000);
  // Maximising changed the rectangle, and the box position below is measured from its new right
  // edge.
  GetWindowRect(w, &r);
  // The minimise box sits left of the maximise box at the caption's right end.
  int frame = GetSystemMetrics(SM_CXFRAME), box = GetSystemMetrics(SM_CXSIZE);
  // Steps left over the frame and the maximise box, then half a box further. With a frame of 4 and
  // boxes of 18, that is right - 32, inside a minimise box from right - 40 to right - 22.
  click(r.right - frame - box - 1 - box / 2, r.top + frame + 5);
  EXPECT_TRUE(IsIconic(w));
}

TEST_F(Input, RightClicksOnTheTitleBarAndOnTheIconAreNonClient) {
  HWND w = create("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  runUntilIdle();
  auto rightClicks = [&] {
    std::vector<WPARAM> hits;
    for (const Logged& l : log) {
      // For non-client button messages wParam is the hit-test code, which is what the test
      // compares.
      if (l.hwnd == w && l.message == WM_NCRBUTTONDOWN) hits.push_back(l.wParam);
    }
    return hits;
  };
  log.clear();
  click(200, 110, input::Button::Right);
  EXPECT_EQ(rightClicks(), (std::vector<WPARAM>{HTCAPTION}));
  ShowWindow(w, SW_SHOWMINIMIZED);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  log.clear();
  // A minimised window answers as caption over its icon, and a right click must not restore it.
  click(r.left + 10, r.top + 10, input::Button::Right);
  EXPECT_EQ(rightClicks(), (std::vector<WPARAM>{HTCAPTION}));
  EXPECT_TRUE(IsIconic(w));
}

TEST_F(Input, KeysGoToTheFocusOrElseToTheActiveWindow) {
  HWND top = create("", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND edit = create("", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top);
  SetFocus(edit);
  runUntilIdle();
  log.clear();
  // The keys are only queued here, so the handler set below is in place before they are delivered.
  input::key(VK_SHIFT, true);
  input::key(VK_DOWN, true);
  int shiftSeen = 0;
  handlers[edit] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // A negative value means that the key is down. The last WM_KEYDOWN is the one for VK_DOWN, so
    // shiftSeen tells whether Shift counted as held at that point.
    if (m == WM_KEYDOWN) shiftSeen = GetKeyState(VK_SHIFT) < 0;
    return std::nullopt;
  };
  runUntilIdle();
  // One for Shift itself and one for the arrow key.
  EXPECT_EQ(count(edit, WM_KEYDOWN), 2);
  EXPECT_TRUE(shiftSeen);
  input::key(VK_DOWN, false);
  input::key(VK_SHIFT, false);
  runUntilIdle();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);

  SetFocus(0);
  log.clear();
  input::key(VK_F1, true);
  runUntilIdle();
  // Without a focus window the key goes to the active window, and as WM_SYSKEYDOWN although Alt is
  // not held.
  EXPECT_EQ(count(top, WM_SYSKEYDOWN), 1);
}

TEST_F(Input, FocusFollowsActivationAndLeavesHiddenWindows) {
  HWND a = create("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND edit = create("", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, a);
  HWND b = create("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200);
  log.clear();
  // SetFocus returns the previous focus window, here b, which was created last. Focusing a child
  // also activates its top-level window.
  EXPECT_EQ(SetFocus(edit), b);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), edit);
  ASSERT_FALSE(log.empty());
  // b loses the focus before the edit gains it, and is told who gets it.
  std::vector<Logged> focusMessages;
  for (const Logged& l : log) {
    if (l.message == WM_KILLFOCUS || l.message == WM_SETFOCUS) focusMessages.push_back(l);
  }
  ASSERT_GE(focusMessages.size(), 2u);
  EXPECT_EQ(focusMessages.back().hwnd, edit);
  EXPECT_EQ(focusMessages.back().message, WM_SETFOCUS);

  SetActiveWindow(b);
  EXPECT_EQ(GetFocus(), b);
  SetFocus(edit);
  // Hiding the focused child must not leave the focus on an invisible window; it passes to the
  // parent.
  ShowWindow(edit, SW_HIDE);
  EXPECT_EQ(GetFocus(), a);
  // A window created maximised but not visible stays hidden.
  HWND hidden = create("", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0, 100, 100);
  EXPECT_TRUE(IsZoomed(hidden));
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(Input, SystemCommandsByDefault) {
  HWND w = create("", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  // Statics, because the hook lambda captures nothing. They outlive the test, so menuFor is
  // cleared on each run.
  static HWND menuFor = 0;
  static WORD menuKey = 0xFFFF;
  menuFor = 0;
  MenuHooks hooks;
  hooks.trackMenu = [](HWND h, LRESULT, POINT, WORD key) {
    menuFor = h;
    menuKey = key;
  };
  setMenuHooks(hooks);
  // A command that matches none of those used below must leave the window alive.
  SendMessage(w, WM_SYSCOMMAND, 0xEFFC, 0);
  EXPECT_TRUE(IsWindow(w));
  SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(w));
  SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(w));
  // Alt+Space asks the menus for the system menu.
  input::key(VK_MENU, true);
  input::key(VK_SPACE, true);
  input::key(VK_SPACE, false);
  input::key(VK_MENU, false);
  runUntilIdle();
  EXPECT_EQ(menuFor, w);
  EXPECT_EQ(menuKey, ' ');
  SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(w));
}

// Alt pressed and released alone opens the menu bar, but not when the host took the chord
// it began (a window manager's Alt+F4) or the keyboard while it was held.
TEST_F(Input, AltAloneOpensTheMenuUnlessTheHostTookIt) {
  // Taken reports that the host used Alt, and Idle drains the queue. Leaving Idle out checks that
  // the report takes effect even while the key events are still queued.
  enum Step { AltDown, AltUp, Taken, Idle };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int menus;
  } cases[] = {
      {"alone", {AltDown, AltUp}, 1},
      {"taken while held", {AltDown, Idle, Taken, AltUp}, 0},
      {"taken, all queued at once", {AltDown, Taken, AltUp}, 0},
      {"the next press is alone again", {AltDown, Taken, AltUp, Idle, AltDown, AltUp}, 1},
      {"taken with Alt up", {Taken, Idle, AltDown, AltUp}, 1},
  };
  for (const Case& c : cases) {
    HWND w = create("", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    int menus = 0;
    handlers[w] = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
      // before comparing.
      if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_KEYMENU) {
        ++menus;
        // Answering here keeps default handling from opening a menu.
        return 0;
      }
      return std::nullopt;
    };
    runUntilIdle();
    for (Step step : c.steps) {
      if (step == AltDown || step == AltUp) input::key(VK_MENU, step == AltDown);
      if (step == Taken) input::altTakenByHost();
      if (step == Idle) runUntilIdle();
    }
    runUntilIdle();
    EXPECT_EQ(menus, c.menus) << c.what;
    // The handler refers to this round's menus variable, so it must go before that variable does.
    handlers.erase(w);
    DestroyWindow(w);
  }
}

TEST_F(Input, TheClassCursorShowsOverTheClientArea) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(0, IDC_IBEAM);
  wc.lpszClassName = "TextArea";
  RegisterClass(&wc);
  HWND w = CreateWindow("TextArea", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 100, 100, 0, 0, 0, nullptr);
  ASSERT_NE(w, 0);
  // Inside the window, which spans 10 to 110; the point (300, 300) further down is outside it.
  input::mouseMove(50, 50);
  runUntilIdle();
  EXPECT_EQ(currentCursor().system, SystemCursor::IBeam);
  input::mouseMove(300, 300);
  runUntilIdle();
  EXPECT_EQ(currentCursor().system, SystemCursor::Arrow);
  SetCursor(LoadCursor(0, IDC_WAIT));
  EXPECT_EQ(currentCursor().system, SystemCursor::Wait);
  // ShowCursor keeps a count, so each hiding call needs a showing call to undo it.
  ShowCursor(FALSE);
  EXPECT_FALSE(currentCursor().visible);
  ShowCursor(TRUE);
  EXPECT_TRUE(currentCursor().visible);
}

}  // namespace
}  // namespace user::testing
