/*
 * Checks window classes, creation and destruction, the tree, z-order, hit testing, show states and
 * placement through the public window calls. The tests lean on shared fixture state: `creating`
 * answers messages while a window is being created, `handlers` answers them for one window, and
 * `log` records what was sent. A hook that returns nullopt leaves the message to its normal
 * handling. Several tests clear the log or remove a hook halfway, because the steps after that
 * point would otherwise see the earlier setup.
 */
#include <string>

#include "platform/user/desktop/screen_saver.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {
namespace {

using WindowTree = UserTest;

// Follows a three-level tree from creation to destruction and compares the logged messages with
// the order a program may rely on.
TEST_F(WindowTree, CreationAndDestructionSendTheirMessagesInOrder) {
  // Runs inside the create call, where the CREATESTRUCT behind lParam can be read.
  creating = [](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    if (m == WM_CREATE) {
      EXPECT_STREQ(reinterpret_cast<CREATESTRUCT*>(lp)->lpszName, "Main");
    }
    return std::nullopt;
  };
  HWND top = create("Main", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
  // The hook expects the title "Main" on each WM_CREATE, so it must go before the untitled
  // children are made.
  creating = nullptr;
  // The arguments after the size are the parent, the extended style and the control id, here 7.
  HWND child = create("", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 0, 7);
  HWND grandchild = create("", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child);
  ASSERT_TRUE(top && child && grandchild);
  EXPECT_EQ(messagesOf(top, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  char text[16];
  // The count leaves out the terminating null.
  EXPECT_EQ(GetWindowText(top, text, sizeof text), 4);
  EXPECT_STREQ(text, "Main");
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, grandchild));

  // Leaves only what destruction sends in the log.
  log.clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Logged& l : log) {
    if (l.message == WM_DESTROY || l.message == WM_NCDESTROY) order.emplace_back(l.hwnd, l.message);
  }
  // WM_DESTROY from the top down, WM_NCDESTROY from the bottom up.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{top, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {grandchild, WM_DESTROY},
                                                       {grandchild, WM_NCDESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(top) || IsWindow(child) || IsWindow(grandchild));
}

// The two creation messages refuse in different ways: WM_NCCREATE with 0 and WM_CREATE with -1.
// Either must make the whole call return 0.
TEST_F(WindowTree, CreationFailsWhenTheProcedureRefuses) {
  struct Case {
    UINT message;
    LRESULT answer;
  } cases[] = {{WM_NCCREATE, 0}, {WM_CREATE, -1}};
  for (const Case& c : cases) {
    creating = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == c.message) return c.answer;
      return std::nullopt;
    };
    EXPECT_EQ(create("x", WS_POPUP, 0, 0, 10, 10), 0) << c.message;
  }
  // The last case still refuses WM_CREATE, and the hook holds a reference to the loop's `c`, so it
  // is dropped before the next attempts.
  creating = nullptr;
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(create("", WS_CHILD, 0, 0, 1, 1, 0), 0);  // a child needs a parent
  // Neither refused window may stay behind where a search by title could find it.
  EXPECT_EQ(FindWindow(nullptr, "x"), 0);
}

// Covers the name rules for classes and titles, then the limits of a window's extra bytes, then
// when a class can be unregistered.
TEST_F(WindowTree, ClassesCompareWithoutCaseAndKeepExtraBytes) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = 6;
  wc.lpszClassName = "WindowsScreenSaverClass";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0);
  wc.lpszClassName = "WINDOWSSCREENSAVERCLASS";
  EXPECT_EQ(RegisterClass(&wc), 0);

  // A registered class without a window is not enough for FindWindow.
  EXPECT_EQ(FindWindow("WindowsScreenSaverClass", nullptr), 0);
  HWND saver = CreateWindow("windowsscreensaverclass", "Saver", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(saver, 0);
  // Its title equals the first window's but its class differs, so the searches below can tell
  // which of the two was matched.
  HWND other = create("Saver", WS_POPUP, 0, 0, 10, 10);
  EXPECT_EQ(FindWindow("WindowsScreenSaverClass", nullptr), saver);
  EXPECT_EQ(FindWindow("testwindow", "Saver"), other);
  EXPECT_EQ(FindWindow(nullptr, "Saver"), other);   // the newest is in front
  EXPECT_EQ(FindWindow("TestWindow", "saver"), 0);  // titles compare exactly
  char name[64];
  // The name comes back as it was registered, not in the lower case passed to CreateWindow; its 23
  // characters exclude the null.
  EXPECT_EQ(GetClassName(saver, name, sizeof name), 23);
  EXPECT_STREQ(name, "WindowsScreenSaverClass");

  // Offset 2 is the last place a long fits in six extra bytes: it fills bytes 2 to 5. The word
  // read at the same offset is the low half, 0x5678, while a long at 4 would need bytes 4 to 7 and
  // reads as 0.
  SetWindowLong(saver, 2, 0x12345678);
  EXPECT_EQ(GetWindowLong(saver, 2), 0x12345678);
  EXPECT_EQ(GetWindowWord(saver, 2), 0x5678);
  EXPECT_EQ(GetWindowLong(saver, 4), 0);  // past the six bytes
  // Refused while a window of the class exists; the same call succeeds once `saver` is destroyed.
  EXPECT_FALSE(UnregisterClass("WindowsScreenSaverClass", 0));
  DestroyWindow(saver);
  EXPECT_TRUE(UnregisterClass("WindowsScreenSaverClass", 0));
}

// A class without CS_GLOBALCLASS is its module's: two modules may each hold
// one of the same name, found by the instance passed.
TEST_F(WindowTree, LocalClassesBelongToTheModuleThatRegistersThem) {
  struct Module {
    HINSTANCE instance;
    UINT style;
    WNDPROC proc;
  };
  // Each procedure answers WM_USER with its own number, so the reply shows which module's class a
  // window was made from.
  static const Module modules[] = {
      {0x4001, 0,
       [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT { return m == WM_USER ? 1 : DefWindowProc(h, m, wp, lp); }},
      {0x4002, CS_SAVEBITS,
       [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT { return m == WM_USER ? 2 : DefWindowProc(h, m, wp, lp); }},
  };
  std::vector<HWND> boxes;
  for (const Module& m : modules) {
    WNDCLASS wc;
    wc.style = m.style;
    wc.lpfnWndProc = m.proc;
    wc.hInstance = m.instance;
    wc.lpszClassName = "ToolBoxCaption";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0);  // once a module
    boxes.push_back(CreateWindow("toolboxcaption", "", WS_POPUP, 0, 0, 10, 10, 0, 0, m.instance, nullptr));
    ASSERT_NE(boxes.back(), 0);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Index 0 must answer 1 and index 1 must answer 2; equal answers would mean that the second
    // registration replaced the first or was ignored.
    EXPECT_EQ(SendMessage(boxes[i], WM_USER, 0, 0), static_cast<LRESULT>(i + 1));
    EXPECT_EQ(GetClassWord(boxes[i], GCW_STYLE), modules[i].style);
    WNDCLASS info;
    ASSERT_TRUE(GetClassInfo(modules[i].instance, "ToolBoxCaption", &info));
    EXPECT_EQ(info.lpfnWndProc, modules[i].proc);
  }
  // Another module sees neither; a search by name finds either module's window.
  EXPECT_EQ(CreateWindow("ToolBoxCaption", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0x4003, nullptr), 0);
  WNDCLASS info;
  EXPECT_FALSE(GetClassInfo(0x4003, "ToolBoxCaption", &info));
  // With the second module's window gone, the search must fall through to the first module's,
  // although no instance is given.
  DestroyWindow(boxes[1]);
  EXPECT_EQ(FindWindow("TOOLBOXCAPTION", nullptr), boxes[0]);
  DestroyWindow(boxes[0]);
  EXPECT_EQ(FindWindow("ToolBoxCaption", nullptr), 0);
  // Unregistering takes the module's own class only.
  EXPECT_TRUE(UnregisterClass("ToolBoxCaption", 0x4001));
  EXPECT_FALSE(UnregisterClass("ToolBoxCaption", 0x4001));
  // The other module's class survives, even though its window has already been destroyed.
  EXPECT_TRUE(GetClassInfo(0x4002, "ToolBoxCaption", &info));
  // A global class serves every module, and a module's own class of the name comes first.
  WNDCLASS global;
  global.style = CS_GLOBALCLASS;
  global.lpfnWndProc = DefWindowProc;
  global.lpszClassName = "ToolBoxCaption";
  // Accepted although module 0x4002 still holds a local class of this name; only a second global
  // one is a duplicate.
  ASSERT_NE(RegisterClass(&global), 0);
  EXPECT_EQ(RegisterClass(&global), 0);
  ASSERT_TRUE(GetClassInfo(0x4003, "ToolBoxCaption", &info));
  EXPECT_EQ(info.lpfnWndProc, &DefWindowProc);
  ASSERT_TRUE(GetClassInfo(0x4002, "ToolBoxCaption", &info));
  EXPECT_EQ(info.lpfnWndProc, modules[1].proc);
}

// Children are walked in the order they were created, unlike top-level windows, where the newest
// comes first. The hidden child `c` is part of the walk too.
TEST_F(WindowTree, ChildrenKeepCreationOrderForTheTreeWalk) {
  HWND top = create("", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200);
  HWND a = create("a", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 0, 1);
  HWND b = create("b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 0, 2);
  HWND c = create("c", WS_CHILD, 0, 0, 10, 10, top, 0, 3);
  std::vector<HWND> walked;
  for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) walked.push_back(h);
  EXPECT_EQ(walked, (std::vector<HWND>{a, b, c}));
  EXPECT_EQ(GetDlgItem(top, 2), b);
  std::vector<HWND> enumerated;
  // The callback has to convert to a plain function pointer and so can capture nothing; the vector
  // reaches it through the LPARAM. Returning TRUE keeps the enumeration going.
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&enumerated));
  EXPECT_EQ(enumerated, walked);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), top);
}

// Moves windows about one step at a time and compares the whole front-to-back order, so each step
// builds on the order the one before it left.
TEST_F(WindowTree, ZOrderKeepsTopmostAndOwnedWindowsInFront) {
  HWND main = create("main", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
  HWND other = create("other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
  HWND owned = create("owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, main);
  auto order = [] {
    std::vector<HWND> v;
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
    return v;
  };
  // An owned window needs only to be in front of its owner, not next to it: `other` may stand
  // between them.
  EXPECT_EQ(order(), (std::vector<HWND>{owned, other, main}));
  EXPECT_EQ(GetWindow(owned, GW_OWNER), main);

  // The owner comes forward with its owned window still in front of it.
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{owned, main, other}));

  SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLong(other, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // HWND_TOP means the top of the ordinary windows: `main` and its owned window pass nothing that
  // is topmost, so `other` stays first.
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{other, owned, main}));
  // A new window comes in below the topmost ones.
  HWND late = create("late", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10);
  EXPECT_EQ(order().front(), other);
  EXPECT_EQ(order()[1], late);

  SetWindowPos(other, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLong(other, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(order().front(), other);  // first among the others
  SetWindowPos(late, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order().back(), late);

  // The owned window has to become topmost along with its owner, or it would fall behind it.
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order()[0], owned);
  EXPECT_EQ(order()[1], main);
  EXPECT_TRUE(GetWindowLong(owned, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// The popups have no frame, so a child's screen position is its own plus the parent's: `button` at
// 10, 10 in a parent at 100, 100 covers x 110 to 159 and y 110 to 129.
TEST_F(WindowTree, WindowFromPointPassesOverHiddenAndDisabledChildren) {
  HWND top = create("", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100);
  HWND back = create("", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400);
  // `back` was created later and covers the same area, so without this the points would hit it
  // instead.
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HWND button = create("", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top);
  HWND hidden = create("", WS_CHILD, 100, 10, 50, 20, top);
  HWND disabled = create("", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 50, 50, 20, top);
  struct Case {
    int x, y;
    HWND expected;
  } cases[] = {
      {115, 115, button}, {205, 115, top}, {115, 155, top}, {50, 50, back}, {500, 450, GetDesktopWindow()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowFromPoint(POINT{static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)}), c.expected)
        << c.x << "," << c.y;
  }
  // ChildWindowFromPoint counts hidden and disabled children.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{105, 15}), hidden);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 55}), disabled);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{190, 90}), top);
  EnableWindow(top, FALSE);
  // The point lies over the enabled button, but a disabled top-level window is found itself and
  // its children are not searched.
  EXPECT_EQ(WindowFromPoint(POINT{115, 115}), top);
}

// Takes one window through normal, minimised, maximised and hidden, checking that its normal
// rectangle survives and that activation changes only with the commands meant to change it.
TEST_F(WindowTree, ShowWindowStatesAndPlacement) {
  HWND w = create("main", WS_OVERLAPPEDWINDOW, 40, 30, 200, 120);
  // The result tells whether the window was visible before, not whether the call worked; hence
  // FALSE here and TRUE for the later SW_HIDE.
  EXPECT_FALSE(ShowWindow(w, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetActiveWindow(), w);

  log.clear();
  ShowWindow(w, SW_SHOWMINIMIZED);
  EXPECT_TRUE(IsIconic(w));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 32);
  EXPECT_EQ(r.bottom - r.top, 32);
  bool sawMinimized = false;
  for (const Logged& l : log) sawMinimized |= l.hwnd == w && l.message == WM_SIZE && l.wParam == SIZE_MINIMIZED;
  EXPECT_TRUE(sawMinimized);

  WINDOWPLACEMENT wp;
  ASSERT_TRUE(GetWindowPlacement(w, &wp));
  EXPECT_EQ(wp.length, 22);
  EXPECT_EQ(wp.showCmd, SW_SHOWMINIMIZED);
  // The normal position keeps the place from before minimising, 40 + 200 and 30 + 120 giving the
  // right and bottom, while the window rectangle is the 32 by 32 icon.
  EXPECT_EQ(wp.rcNormalPosition, (RECT{40, 30, 240, 150}));

  // A window may refuse to open from its icon.
  handlers[w] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_QUERYOPEN) return FALSE;
    return std::nullopt;
  };
  ShowWindow(w, SW_RESTORE);
  EXPECT_TRUE(IsIconic(w));
  // Maximising also opens the icon, so the refusal has to be gone first.
  handlers.erase(w);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(w));
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 640);  // the frame lies beyond the screen's edges
  // The window went from icon to maximised, yet restoring still finds the original rectangle.
  ShowWindow(w, SW_RESTORE);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{40, 30, 240, 150}));

  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(GetActiveWindow(), 0);
  HWND other = create("other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50);
  // Shows the window again without taking activation from `other`; the minimising command below
  // must leave it alone as well.
  ShowWindow(w, SW_SHOWNA);
  EXPECT_EQ(GetActiveWindow(), other);
  ShowWindow(w, SW_SHOWMINNOACTIVE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_EQ(GetActiveWindow(), other);
}

// A place saved on a larger screen: the first show brings a window whose caption would be
// off the 640x480 screen back on it; later moves are the program's.
TEST_F(WindowTree, TheFirstShowBringsACaptionOffTheScreenBackOnIt) {
  // A window that must move goes just far enough to fit: at 200 by 120 the furthest left is 640 -
  // 200 = 440 and the furthest top 480 - 120 = 360. One larger than the screen goes to 0, 0.
  struct Case {
    DWORD style;
    RECT placed;
    int showCmd;
    RECT normal;  // where it is, or is restored to
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, {40, 30, 240, 150}, SW_SHOWNORMAL, {40, 30, 240, 150}},      // on the screen
      {WS_OVERLAPPEDWINDOW, {500, 300, 700, 420}, SW_SHOWNORMAL, {500, 300, 700, 420}},  // half its caption shows
      {WS_OVERLAPPEDWINDOW, {100, 400, 300, 600}, SW_SHOWNORMAL, {100, 400, 300, 600}},  // the bottom off
      {WS_OVERLAPPEDWINDOW, {-150, 10, 50, 130}, SW_SHOWNORMAL, {0, 10, 200, 130}},      // 50 pixels show
      {WS_OVERLAPPEDWINDOW, {600, 200, 800, 320}, SW_SHOWNORMAL, {440, 200, 640, 320}},
      {WS_OVERLAPPEDWINDOW, {1308, 173, 1508, 293}, SW_SHOWNORMAL, {440, 173, 640, 293}},
      {WS_OVERLAPPEDWINDOW, {100, 470, 300, 590}, SW_SHOWNORMAL, {100, 360, 300, 480}},  // the caption's foot off
      {WS_OVERLAPPEDWINDOW, {50, -1, 250, 119}, SW_SHOWNA, {50, 0, 250, 120}},
      {WS_OVERLAPPEDWINDOW, {100, -100, 900, 700}, SW_SHOWNORMAL, {0, 0, 800, 800}},  // larger than the screen
      {WS_OVERLAPPEDWINDOW, {900, 600, 1100, 720}, SW_SHOWMINIMIZED, {440, 360, 640, 480}},
      {WS_OVERLAPPEDWINDOW | WS_MINIMIZE, {900, 600, 1100, 720}, SW_SHOWMINNOACTIVE, {440, 360, 640, 480}},  // an icon
      {WS_POPUP, {900, 600, 1100, 720}, SW_SHOWNORMAL, {900, 600, 1100, 720}},  // no caption to reach
  };
  for (const Case& c : cases) {
    HWND w = create("saved", c.style, c.placed.left, c.placed.top, c.placed.right - c.placed.left,
                    c.placed.bottom - c.placed.top);
    ShowWindow(w, c.showCmd);
    WINDOWPLACEMENT wp;
    GetWindowPlacement(w, &wp);
    // The placement is compared rather than the window rectangle, since for an icon only the
    // placement holds the place it is restored to.
    EXPECT_EQ(wp.rcNormalPosition, c.normal) << c.placed.left << "," << c.placed.top;
    DestroyWindow(w);
  }
  // Creation with WS_VISIBLE counts as the first show, so the correction applies without a
  // ShowWindow call.
  HWND w = create("moved", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1000, 900, 200, 120);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{440, 360, 640, 480}));  // created visible
  SetWindowPos(w, 0, 1000, 900, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Showing again after a hide is no longer the first show, so the place the program chose off the
  // screen must stand.
  ShowWindow(w, SW_HIDE);
  ShowWindow(w, SW_SHOW);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{1000, 900, 1200, 1020}));
}

// While the host's saver runs, the system's saver window exists for whoever looks for it.
TEST_F(WindowTree, TheHostsScreenSaverIsTheSaverWindowProgramsLookFor) {
  EXPECT_EQ(FindWindow("WindowsScreenSaverClass", nullptr), 0);  // no host
  bool running = false;
  int asked = 0;
  // FindWindow consults this callback when asked for the saver class; the counter records how
  // often that happens.
  setHostSaverCheck([&] {
    ++asked;
    return running;
  });
  EXPECT_EQ(FindWindow("WindowsScreenSaverClass", nullptr), 0);
  running = true;
  HWND saver = FindWindow("windowsscreensaverclass", nullptr);
  EXPECT_NE(saver, 0);
  EXPECT_FALSE(IsWindowVisible(saver));  // the host shows its own
  // Repeated searches must give the same handle while the saver runs, not a new window each time.
  EXPECT_EQ(FindWindow("WindowsScreenSaverClass", nullptr), saver);
  running = false;
  EXPECT_EQ(FindWindow("WindowsScreenSaverClass", nullptr), 0);
  // The lookup that finds the saver stopped also leaves the earlier handle dead.
  EXPECT_FALSE(IsWindow(saver));
  int before = asked;
  FindWindow("TestWindow", nullptr);  // other classes ask nothing of the host
  EXPECT_EQ(asked, before);
  // The callback refers to this test's locals, so it must not outlive them.
  setHostSaverCheck({});
}

// Goes both ways: a client area of 200 by 100 at 10, 20 is grown to a window rectangle, and a
// window made from it must have that client size and that origin on the screen. The cases vary the
// frame, and scroll bars count as part of it.
TEST_F(WindowTree, AdjustWindowRectGivesTheSizeForAClientArea) {
  struct Case {
    DWORD style;
    DWORD exStyle;
  } cases[] = {{WS_OVERLAPPEDWINDOW, 0},
               {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0},
               {WS_POPUP | WS_BORDER, 0},
               {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME},
               {WS_POPUP | WS_DLGFRAME, 0},
               {WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0},
               {WS_POPUP, 0}};
  for (const Case& c : cases) {
    RECT r{10, 20, 210, 120};
    AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle);
    HWND w = create("", c.style, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, c.exStyle);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client, (RECT{0, 0, 200, 100})) << std::hex << c.style;
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin, (POINT{10, 20})) << std::hex << c.style;
    DestroyWindow(w);
  }
}

// Creates and destroys 65536 windows, as many as there are 16-bit values, so handle numbering has
// to wrap or reuse values. A handle equal to one of these constants would be taken for a z-order
// command when passed to SetWindowPos.
TEST_F(WindowTree, HandlesNeverTakeTheValuesOfTheZOrderConstants) {
  // Stays alive throughout, so the reuse of handles also has to step around one in use.
  HWND a = create("", WS_POPUP, 0, 0, 1, 1);
  for (int i = 0; i < 0x10000; ++i) {
    HWND h = create("", WS_POPUP, 0, 0, 1, 1);
    ASSERT_NE(h, HWND_TOPMOST);
    ASSERT_NE(h, HWND_NOTOPMOST);
    ASSERT_NE(h, HWND_BOTTOM);
    DestroyWindow(h);
  }
  EXPECT_TRUE(IsWindow(a));
}

// Separates a popup hidden because of its owner from one that was hidden already: restoring the
// owner may bring back only the first.
TEST_F(WindowTree, OwnedPopupsHideWhileTheirOwnerIsAnIcon) {
  HWND owner = create("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND shown = create("shown", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner);
  HWND hidden = create("hidden", WS_POPUP, 10, 10, 50, 50, owner);
  ShowWindow(owner, SW_MINIMIZE);
  EXPECT_FALSE(IsWindowVisible(shown));
  EXPECT_FALSE(IsWindowVisible(hidden));
  ShowWindow(owner, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_FALSE(IsWindowVisible(hidden));  // only what was hidden with it comes back
  std::vector<LPARAM> reasons;
  for (const Logged& l : log) {
    if (l.hwnd == shown && l.message == WM_SHOWWINDOW) reasons.push_back(l.lParam);
  }
  // lParam carries the reason: 0 for the show at creation, then the owner's minimising and its
  // restoring.
  EXPECT_EQ(reasons, (std::vector<LPARAM>{0, SW_PARENTCLOSING, SW_PARENTOPENING}));
}

// Both windows pass the same defaults, so the difference comes from the style alone: the
// overlapped one gets a usable size, the popup an empty rectangle at 0, 0.
TEST_F(WindowTree, UseDefaultPlacesOverlappedWindowsOnly) {
  HWND a = create("", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  HWND p = create("", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  RECT ra, rp;
  GetWindowRect(a, &ra);
  GetWindowRect(p, &rp);
  EXPECT_GT(ra.right - ra.left, 100);
  EXPECT_GT(ra.bottom - ra.top, 100);
  EXPECT_EQ(rp, (RECT{0, 0, 0, 0}));
}

}  // namespace
}  // namespace user::testing
