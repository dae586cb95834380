/*
 * Tests the message calls from the outside: subclassing, sending, posting and filtering, key
 * translation, timers, held file writes and nested modal loops. The fixture's `handlers` give a
 * window its own behaviour, where std::nullopt leaves the message to the fixture, and `log` holds
 * what the windows received. Time moves through advanceVirtualTime or an idle handler, so the
 * expected tick times are exact. Several tests first run until idle, so that messages left from
 * creating the window do not mix with those under test.
 */
#include <string>

#include "platform/kernel/profile.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

using Messages = UserTest;

// Subclass procedures that tag what passes through them and chain on.
std::string g_trace;
// What SetWindowLong returned when each hook was installed. A hook chains through its own slot, so
// the slot must match the current chain whenever a message passes.
LONG g_previousA = 0, g_previousB = 0;

// Tags before chaining on, so the trace lists the hooks from the outermost inwards.
LRESULT hookA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) g_trace += "A";
  return CallWindowProc(g_previousA, h, m, wp, lp);
}

LRESULT hookB(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) g_trace += "B";
  if (m == WM_DESTROY) {
    // Put the previous procedure back while the window goes away.
    EXPECT_TRUE(IsWindow(h));
    SetWindowLong(h, GWL_WNDPROC, g_previousB);
  }
  return CallWindowProc(g_previousB, h, m, wp, lp);
}

TEST_F(Messages, SubclassChainsHookAndUnhookInAnyOrder) {
  HWND w = create("", WS_POPUP, 0, 0, 10, 10);
  LONG original = GetWindowLong(w, GWL_WNDPROC);
  EXPECT_NE(original, 0);
  EXPECT_EQ(user::procFromLong(original), &UserTest::recordingProc);

  // Builds the chain hookB, hookA, recordingProc; each SetWindowLong returns the procedure that it
  // pushes down.
  g_previousA = SetWindowLong(w, GWL_WNDPROC, hookA);
  EXPECT_EQ(g_previousA, original);
  g_previousB = SetWindowLong(w, GWL_WNDPROC, hookB);
  EXPECT_EQ(g_previousB, user::procToLong(hookA));

  g_trace.clear();
  SendMessage(w, WM_USER, 0, 0);
  EXPECT_EQ(g_trace, "BA");
  // One count shows that the message reached the end of the chain, and only once.
  EXPECT_EQ(count(w, WM_USER), 1);

  // Unhooking in reverse order peels one hook at a time.
  SetWindowLong(w, GWL_WNDPROC, g_previousB);
  g_trace.clear();
  SendMessage(w, WM_USER, 0, 0);
  EXPECT_EQ(g_trace, "A");
  SetWindowLong(w, GWL_WNDPROC, g_previousA);
  g_trace.clear();
  SendMessage(w, WM_USER, 0, 0);
  EXPECT_EQ(g_trace, "");

  // Unhooking the lower hook first writes back what it replaced, whatever is on top:
  // the upper hook is cut off with it.
  g_previousA = SetWindowLong(w, GWL_WNDPROC, hookA);
  g_previousB = SetWindowLong(w, GWL_WNDPROC, hookB);
  SetWindowLong(w, GWL_WNDPROC, g_previousA);
  g_trace.clear();
  SendMessage(w, WM_USER, 0, 0);
  EXPECT_EQ(g_trace, "");
  EXPECT_EQ(GetWindowLong(w, GWL_WNDPROC), original);

  // g_previousB is the original again here, since hookA was cut off above; that is what hookB
  // restores on WM_DESTROY.
  g_previousB = SetWindowLong(w, GWL_WNDPROC, hookB);
  log.clear();
  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(w));
  // WM_DESTROY went through the hook, which restored the original for WM_NCDESTROY.
  EXPECT_EQ(messagesOf(w, {WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  // With the window gone there is nothing to replace, so the result is 0.
  EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, hookA), 0);
  // A value that stands for no procedure gives 0 instead of being called.
  EXPECT_EQ(CallWindowProc(LONG{0x7FFF0000}, w, WM_USER, 0, 0), 0);
}

TEST_F(Messages, SentMessagesReenterTheProcedure) {
  HWND w = create("", WS_POPUP, 0, 0, 10, 10);
  std::vector<int> depths;
  int depth = 0;
  // Sends to its own window with wParam counting down from 3 to 0. The innermost call returns 0 +
  // 1 and each outer one adds 1, which makes 4.
  handlers[w] = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    ++depth;
    depths.push_back(depth);
    LRESULT inner = wp > 0 ? SendMessage(h, WM_USER, wp - 1, 0) : 0;
    --depth;
    return inner + 1;
  };
  EXPECT_EQ(SendMessage(w, WM_USER, 3, 0), 4);
  // Depth grows to 4 before any call returns: the sends nest and are not queued.
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(SendMessage(0x7777, WM_USER, 0, 0), 0);
}

TEST_F(Messages, PostedMessagesArriveInOrderAndHonourFilters) {
  HWND a = create("", WS_POPUP, 0, 0, 10, 10);
  HWND b = create("", WS_POPUP, 0, 0, 10, 10);
  runUntilIdle();
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  PostMessage(a, WM_USER + 3, 3, 0);
  PostMessage(a, WM_COMMAND, 4, 0);
  // A post to a handle without a window is refused, and must not turn up in the order checked
  // below.
  EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0));

  MSG m;
  // Skips the message for `a` at the front. PM_NOREMOVE leaves this one queued, so its 2 appears
  // again in the final order.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  // The filter reaches past three earlier messages without disturbing them.
  ASSERT_TRUE(PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(m.wParam, 4);
  EXPECT_FALSE(PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&m, a, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1);

  // Asked for while 2 and 3 are still queued; both must arrive before WM_QUIT.
  PostQuitMessage(5);
  std::vector<WPARAM> order;
  while (GetMessage(&m, 0, 0, 0)) order.push_back(m.wParam);
  EXPECT_EQ(order, (std::vector<WPARAM>{2, 3}));
  EXPECT_EQ(m.message, WM_QUIT);
  // GetMessage returned FALSE but still filled in the message, exit code included.
  EXPECT_EQ(m.wParam, 5);
}

TEST_F(Messages, GetMessageWithNothingThatCanArriveReturnsAtOnce) {
  runUntilIdle();
  MSG m;
  EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_NULL);
  // `done` never holds here, so only the loop's own finding that nothing can arrive ends it.
  EXPECT_FALSE(pumpUntil([] { return false; }));
}

// Keys written while a message is handled reach the disk together once the
// loop has nothing left to do, before it would wait.
TEST_F(Messages, HeldProfileWritesReachTheDiskBeforeTheLoopWaits) {
  kernel::testing::ScratchDrive drive;
  HWND w = create("", WS_POPUP, 0, 0, 10, 10);
  handlers[w] = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    WriteProfileString("Desktop", "TileWallpaper", "1");
    WriteProfileString("Desktop", "Wallpaper", "C:\\A.BMP");
    return 0;
  };
  const std::string written = "[Desktop]\r\nTileWallpaper=1\r\nWallpaper=C:\\A.BMP\r\n";
  runUntilIdle();
  PostMessage(w, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  DispatchMessage(&m);
  // The handler has already written both keys, yet the file stays empty until the loop runs dry.
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), "");
  EXPECT_TRUE(GetMessage(&m, 0, 0, 0));  // nothing queued: the loop would wait
  EXPECT_EQ(m.message, WM_NULL);
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), written);

  WriteProfileString("Desktop", "TileWallpaper", "0");
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), written);
  // A write made outside a message is held too, and WaitMessage brings it to the disk just as
  // GetMessage did.
  WaitMessage();
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), "[Desktop]\r\nTileWallpaper=0\r\nWallpaper=C:\\A.BMP\r\n");
}

TEST_F(Messages, TranslateMessageTypesControlCharactersAndAltLetters) {
  HWND w = create("", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
  SetFocus(w);
  runUntilIdle();
  log.clear();
  input::key(VK_RETURN, true);
  input::key(VK_RETURN, false);
  input::key('A', true);  // a plain letter types through input::character
  input::key('A', false);
  input::character('a');
  input::key(VK_CONTROL, true);
  input::key('N', true);
  input::key('N', false);
  input::key(VK_CONTROL, false);
  runUntilIdle();
  std::vector<WPARAM> chars;
  for (const Logged& l : log) {
    if (l.hwnd == w && l.message == WM_CHAR) chars.push_back(l.wParam);
  }
  // The plain 'A' key adds nothing of its own; its 'a' comes from input::character. Ctrl+N gives
  // 14.
  EXPECT_EQ(chars, (std::vector<WPARAM>{VK_RETURN, 'a', 'N' - 'A' + 1}));

  log.clear();
  input::key(VK_MENU, true);
  input::key('F', true);
  input::key('F', false);
  input::key(VK_MENU, false);
  runUntilIdle();
  // The first WM_SYSKEYDOWN is Alt and the second F. The character comes before F's release
  // because posted messages are taken ahead of input; the last WM_SYSKEYUP is Alt.
  EXPECT_EQ(messagesOf(w, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYDOWN}),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP}));
}

TEST_F(Messages, AShortcutTakenByTheMenusNeitherTypesNorReachesTheWindow) {
  HWND w = create("", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
  SetFocus(w);
  // Static so that the hook can reach it without a capture, and set to 0 below because it outlives
  // one run of the test.
  static int taken = 0;
  taken = 0;
  MenuHooks hooks;
  hooks.translateShortcut = [](HWND, WORD vk, bool) {
    if (vk != 'N' || GetKeyState(VK_CONTROL) >= 0) return false;
    ++taken;
    return true;
  };
  setMenuHooks(hooks);
  runUntilIdle();
  log.clear();
  for (WORD vk : {WORD{VK_CONTROL}, WORD{'N'}}) input::key(vk, true);
  for (WORD vk : {WORD{'N'}, WORD{VK_CONTROL}}) input::key(vk, false);
  runUntilIdle();
  // Translating and dispatching both ask about the same key, but the hook may act on it only once.
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(messagesOf(w, {WM_KEYDOWN, WM_CHAR}), (std::vector<UINT>{WM_KEYDOWN}));  // Ctrl alone
}

TEST_F(Messages, TimersFireInOrderOfDueTimeAndRepeat) {
  HWND w = create("", WS_POPUP, 0, 0, 10, 10);
  std::vector<std::pair<UINT, std::uint32_t>> fired;
  handlers[w] = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_TIMER) return std::nullopt;
    fired.emplace_back(wp, GetTickCount());
    // The third tick overall is timer 2 at 400, so it ends there and only timer 1 ticks at 600.
    if (wp == 2 && fired.size() > 2) KillTimer(h, 2);  // stops itself from its own tick
    return 0;
  };
  std::uint32_t t0 = GetTickCount();
  EXPECT_EQ(SetTimer(w, 1, 300, nullptr), 1);
  EXPECT_EQ(SetTimer(w, 2, 200, nullptr), 2);
  EXPECT_EQ(msUntilNextTimer(), 200);
  advanceVirtualTime(650);
  std::vector<std::pair<UINT, std::uint32_t>> expected = {{2, t0 + 200}, {1, t0 + 300}, {2, t0 + 400}, {1, t0 + 600}};
  EXPECT_EQ(fired, expected);
  // The clock goes on to the full 650, 50 past the last tick.
  EXPECT_EQ(GetTickCount(), t0 + 650);
  // Timer 2 has already ended itself, so there is nothing left to kill.
  EXPECT_FALSE(KillTimer(w, 2));
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_EQ(msUntilNextTimer(), -1);
}

std::vector<std::uint32_t> g_procTicks;
void CALLBACK_timerProc(HWND, UINT, UINT, DWORD time) { g_procTicks.push_back(time); }

TEST_F(Messages, TimersWorkAcrossTheTickWrapAndWithProcedures) {
  // Starts 256 ms before the 32-bit tick count wraps to 0, so the first tick, 1000 ms on, falls at
  // 744.
  kernel::Clock::system().useVirtual(0xFFFFFF00u);
  g_procTicks.clear();
  // With no window and id 0 the call picks the id itself, and the test needs the returned value to
  // end the timer.
  UINT id = SetTimer(0, 0, 1000, CALLBACK_timerProc);
  EXPECT_NE(id, 0);
  advanceVirtualTime(2500);
  EXPECT_EQ(g_procTicks, (std::vector<std::uint32_t>{0xFFFFFF00u + 1000, 0xFFFFFF00u + 2000}));
  // The same id on the same window replaces the running timer.
  HWND w = create("", WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 9, 1000, nullptr);
  advanceVirtualTime(900);
  // Restarts the full 1000 ms. The first timer would have ticked 100 ms from here; the new one is
  // silent after 900 and ticks at 1000.
  SetTimer(w, 9, 1000, nullptr);
  advanceVirtualTime(900);
  EXPECT_EQ(count(w, WM_TIMER), 0);
  advanceVirtualTime(100);
  EXPECT_EQ(count(w, WM_TIMER), 1);
  // Destroying the window ends its timers.
  DestroyWindow(w);
  // The timer without a window has outlived DestroyWindow. Once it is killed, -1 shows that timer
  // 9 went with its window.
  EXPECT_TRUE(KillTimer(0, id));
  EXPECT_EQ(msUntilNextTimer(), -1);
}

TEST_F(Messages, ModalLoopsNestAndPumpTheSameQueue) {
  HWND w = create("", WS_POPUP, 0, 0, 10, 10);
  // The idle handler stands in for a person: it lets time pass.
  setIdleHandler([](std::int32_t untilTimer) {
    // These loops wait only while a timer is set, so -1 here would mean that one had stalled.
    ASSERT_GE(untilTimer, 0);
    kernel::Clock::system().advance(static_cast<std::uint32_t>(untilTimer));
  });
  std::vector<std::string> events;
  bool outerDone = false, innerDone = false;
  handlers[w] = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) {
      events.push_back("outer start");
      // Queued before the outer loop starts, so that loop dispatches it and the second loop runs
      // inside the first.
      PostMessage(h, WM_USER + 1, 0, 0);
      SetTimer(h, 1, 100, nullptr);
      pumpUntil([&] { return outerDone; });
      events.push_back("outer end");
      return 0;
    }
    if (m == WM_USER + 1) {
      events.push_back("inner start");
      SetTimer(h, 2, 500, nullptr);
      pumpUntil([&] { return innerDone; });
      events.push_back("inner end");
      outerDone = true;
      return 0;
    }
    if (m == WM_TIMER) {
      events.push_back("tick " + std::to_string(wp));
      // Each timer ticks once; left running, timer 1 would tick again every 100 ms and fill the
      // list before timer 2 is due.
      KillTimer(h, wp);
      if (wp == 2) innerDone = true;
      return 0;
    }
    return std::nullopt;
  };
  PostMessage(w, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  DispatchMessage(&m);
  // Timer 1 belongs to the outer step, yet the inner loop dispatches its tick, since both take
  // from one queue. Tick 2 ends the inner loop, whose handler then lets the outer one finish.
  EXPECT_EQ(events,
            (std::vector<std::string>{"outer start", "inner start", "tick 1", "tick 2", "inner end", "outer end"}));
}

}  // namespace
}  // namespace user::testing
