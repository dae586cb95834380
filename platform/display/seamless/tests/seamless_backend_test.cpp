// The seamless windows on a private X server with Openbox: what the host shows of the
// system's windows and how the person's input there reaches them.
#include <gtest/gtest.h>

// Before Xlib, whose macros (None) would rename what it declares.
#include "platform/gdi/bitmap_files.h"
#include "platform/kernel/drives.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "platform/base/testing/stalled_window_manager.h"
#include "platform/display/seamless/seamless_backend.h"
#include "platform/display/seamless/tests/x_session.h"
#include "platform/display/x11/host_pointer.h"
#include "platform/display/x11/raise_window.h"
#include "platform/display/x11/window_manager.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/shell/shell.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace display {
namespace {

using testing::XSession;

std::string utf8(const char* cp932) { return text::toUtf8(cp932); }

std::string dropped;
HWND droppedOn = 0;
std::vector<HWND> activated;  // each window as it became active

LRESULT plainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) activated.push_back(hwnd);
  if (msg == WM_DROPFILES) {
    char name[260] = {};
    DragQueryFile(static_cast<HDROP>(wp), 0, name, sizeof name);
    dropped = name;
    droppedOn = hwnd;
    DragFinish(static_cast<HDROP>(wp));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void registerPlainClass() {
  WNDCLASS wc{};
  // Without this style a window gets no double-click messages for its client area.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = plainProc;
  // A class background may be a system colour's index plus one in place of a brush handle.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "Seamless";
  RegisterClass(&wc);
}

class Seamless : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string missing;
    session_ = new XSession(true, missing);
    // What the session lacks is kept as text, and a null session_ makes each test skip with it
    // instead of failing.
    if (!missing.empty()) {
      missing_ = missing;
      delete session_;
      session_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }

  void SetUp() override {
    if (!session_) GTEST_SKIP() << missing_;
    user::resetSystem();
    kernel::Clock::system().useVirtual(0);
    std::string error;
    backend_ = SeamlessBackend::open(1, error);
    ASSERT_TRUE(backend_) << error;
    // The backend must be open by now, since the size of the system's screen comes from the host's
    // work area.
    gdi::Screen::system().resize(backend_->screenWidth(), backend_->screenHeight());
    user::registerStandardClasses();
    registerPlainClass();
    // Steps run whenever the system waits, in its modal loops (menus, drags, message boxes) too.
    user::setIdleHandler([this](std::int32_t) {
      turn();
      step();
    });
  }
  void TearDown() override {
    // The handler holds this fixture and draws through backend_, so it is taken away before the
    // backend is destroyed.
    user::setIdleHandler({});
    backend_.reset();
  }

  // One turn of the launcher's loop: show, take the host's input.
  void turn() {
    backend_->present();
    // The wait is kept short because many steps only poll, and the next poll comes after it.
    backend_->waitForInput(5);
  }

  // A step is done once it returns true; the next runs after it. Steps the host never lets
  // finish fail, and Esc then ends whatever modal loop is open.
  using Step = std::function<bool()>;
  void play(std::vector<Step> steps) {
    steps_.assign(steps.begin(), steps.end());
    done_ = 0;
    deadline_ = testing::Deadline(20);
    while (!steps_.empty() || unwinding_) {
      turn();
      user::runUntilIdle();
      step();
      if (unwinding_ && steps_.empty()) unwinding_ = false;
    }
  }
  void step() {
    if (unwinding_) {
      user::input::key(VK_ESCAPE, true);
      user::input::key(VK_ESCAPE, false);
      return;
    }
    if (steps_.empty()) return;
    if (deadline_.passed()) {
      ADD_FAILURE() << "step " << done_ + 1 << " did not finish; pointer at " << user::input::cursorPos().x << ","
                    << user::input::cursorPos().y;
      steps_.clear();
      unwinding_ = true;
      return;
    }
    // Taken off first: a step that opens a modal loop is still running while the next ones run.
    Step current = std::move(steps_.front());
    steps_.pop_front();
    ++done_;
    if (!current()) {
      steps_.push_front(std::move(current));
      --done_;
    }
  }
  static Step act(std::function<void()> f) {
    return [f] {
      f();
      return true;
    };
  }
  Step hostWindowTitled(const char* title, Window& out) {
    return [this, title, &out] { return (out = session_->windowTitled(text::toUtf8(title))) != 0; };
  }
  // A motion the host window missed (it was still being placed, on a loaded machine) is
  // made again, as a person would move the mouse once more.
  Step pointerAt(int x, int y) {
    return [this, x, y, tries = 0]() mutable {
      if (tries++ % 50 == 0) {
        if (tries > 1) session_->movePointer(x + 1, y);
        session_->movePointer(x, y);
      }
      return user::input::cursorPos() == POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
  }
  HWND framed(const char* title, int x, int y, int w, int h, HWND owner = 0) {
    return CreateWindow("Seamless", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h, owner, 0, 0, nullptr);
  }

  static XSession* session_;
  static std::string missing_;
  std::unique_ptr<SeamlessBackend> backend_;
  std::deque<Step> steps_;
  int done_ = 0;
  bool unwinding_ = false;
  testing::Deadline deadline_{0};
};

XSession* Seamless::session_ = nullptr;
std::string Seamless::missing_;

TEST(WindowManagerCheck, IsAnnouncedOnlyWhereAWindowManagerRuns) {
  for (bool withWindowManager : {false, true}) {
    std::string missing;
    // Each round has its own session, which ends with the loop body, so the two cases don't share
    // a server connection.
    XSession session(withWindowManager, missing);
    if (!missing.empty()) GTEST_SKIP() << missing;
    EXPECT_EQ(windowManagerAnnounced(), withWindowManager);
  }
}

// A window manager that leaves the map requests unanswered holds nothing up: showing the
// window returns at once, and the window shows, active, once it is mapped.
TEST(SeamlessUnderAStalledWindowManager, AWindowShowsActiveOnceMappedWithoutHoldingUpTheSystem) {
  std::string missing;
  XSession session(false, missing);
  if (!missing.empty()) GTEST_SKIP() << missing;
  base::testing::StalledWindowManager wm(session.displayName());
  user::resetSystem();
  kernel::Clock::system().useVirtual(0);
  std::string error;
  auto backend = SeamlessBackend::open(1, error);
  ASSERT_TRUE(backend) << error;
  gdi::Screen::system().resize(backend->screenWidth(), backend->screenHeight());
  user::registerStandardClasses();
  registerPlainClass();
  HWND w = CreateWindow("Seamless", "Late", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 300, 200, 0, 0, 0, nullptr);
  SetActiveWindow(w);
  auto turnUntil = [&](auto done) {
    testing::Deadline deadline(20);
    while (!done() && !deadline.passed()) {
      backend->present();
      backend->waitForInput(5);
      user::runUntilIdle();
      wm.serve();
    }
    return done();
  };
  ASSERT_TRUE(turnUntil([&] { return wm.mapRequests() > 0; })) << "the host window was never asked to be shown";
  EXPECT_EQ(session.windowTitled("Late"), 0u);
  wm.startMapping();
  Window host = 0;
  EXPECT_TRUE(turnUntil([&] { return (host = session.windowTitled("Late")) != 0 && wm.activationsOf(host) > 0; }))
      << "mapped: " << (host != 0);
  DestroyWindow(w);
  backend.reset();
}

// An X server that stops answering holds the checks and requests on connections of their
// own up for no longer than the bound; they fail, from then on for the run.
TEST(UnderAStoppedServer, TheChecksAndRequestsOfTheirOwnEndWithinTheBound) {
  std::string missing;
  XSession session(true, missing);
  if (!missing.empty()) GTEST_SKIP() << missing;
  HostPointer pointer;
  int x = 0, y = 0;
  ASSERT_TRUE(pointer.where(x, y));
  struct Stopped {
    pid_t pid;
    ~Stopped() { kill(pid, SIGCONT); }
  } stopped{session.serverPid()};
  kill(stopped.pid, SIGSTOP);
  auto timed = [](auto call) {
    testing::Deadline deadline(4);  // the bound (2 s) and a little
    call();
    return !deadline.passed();
  };
  EXPECT_TRUE(timed([&] { EXPECT_FALSE(pointer.where(x, y)); }));
  EXPECT_TRUE(timed([] { EXPECT_FALSE(windowManagerAnnounced()); }));
  EXPECT_TRUE(timed([] { EXPECT_FALSE(raiseWindowOfProcess(getpid())); }));
  kill(stopped.pid, SIGCONT);
  EXPECT_FALSE(pointer.where(x, y)) << "a connection lost once is not used again";
  EXPECT_TRUE(windowManagerAnnounced());
}

// The screen is the host's work area; each window is an undecorated host window titled as
// its caption at its own place, and a menu is a pop-up below its title.
TEST_F(Seamless, WindowsAreHostWindowsAtTheirPlacesAndAMenuIsAPopUpBelowItsTitle) {
  EXPECT_EQ(backend_->screenWidth(), 1024);
  EXPECT_EQ(backend_->screenHeight(), 768);
  HWND main = framed("Tessivo - [新規]", 100, 80, 300, 200);
  HMENU bar = CreateMenu(), file = CreateMenu();
  AppendMenu(file, MF_STRING, 101, "開く(&O)");
  AppendMenu(bar, MF_POPUP, static_cast<UINT>(file), "ファイル(&F)");
  SetMenu(main, bar);
  framed("Tessivo View", 450, 80, 200, 250);
  RECT window;
  GetWindowRect(main, &window);
  int titleX = window.left + 30;
  int titleY = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + 8;

  Window hostMain = 0, hostView = 0;
  std::vector<Window> popUpsBefore;
  std::optional<XSession::Geometry> menu;
  play({hostWindowTitled("Tessivo - [新規]", hostMain), hostWindowTitled("Tessivo View", hostView),
        [&] { return session_->geometryOf(hostView).x == 450; }, act([&] {
          popUpsBefore = session_->popUps();
          session_->click(titleX, titleY);
        }),
        [&] {
          std::vector<Window> now = session_->popUps();
          if (now.empty()) return false;
          menu = session_->geometryOf(now.front());
          return true;
        },
        act([&] { session_->key("Escape"); }), act([&] { session_->key("Escape"); }),
        [&] { return session_->popUps().empty(); }});
  EXPECT_TRUE(popUpsBefore.empty());
  XSession::Geometry g = session_->geometryOf(hostMain);
  EXPECT_EQ((std::vector<int>{g.x, g.y, g.width, g.height}), (std::vector<int>{100, 80, 300, 200}));
  g = session_->geometryOf(hostView);
  EXPECT_EQ((std::vector<int>{g.x, g.y, g.width, g.height}), (std::vector<int>{450, 80, 200, 250}));
  ASSERT_TRUE(menu.has_value());
  EXPECT_NEAR(menu->x, titleX, 30);
  EXPECT_GT(menu->y, titleY);
  EXPECT_LT(menu->y, titleY + 30);
}

// A tool tip made as a child of the desktop (the tool bar's "ToolBoxCaption") and a combo
// box's drop-down list are pop-ups no window manager manages: no task-bar entry, no focus.
TEST_F(Seamless, ToolTipsAndDropDownListsArePopUpsThatTakeNoFocus) {
  HWND main = framed("Tool bar", 100, 100, 400, 300);
  HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 200, 120, main, 0, 0,
                            nullptr);
  for (const char* line : {"Group List Files (*.glt)", "All Files (*.*)"})
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  HWND tip = 0;
  Window hostMain = 0;
  std::vector<Window> clients;
  std::size_t popUpCount = 0;
  auto onlyPopUps = [&](std::size_t wanted) {
    return [&, wanted] {
      std::vector<Window> now = session_->popUps();
      if (now.size() != wanted) return false;
      popUpCount = now.size();
      clients = session_->clientList();
      for (Window w : now)
        if (std::find(clients.begin(), clients.end(), w) != clients.end()) return false;
      return session_->focused() == hostMain;
    };
  };
  play({hostWindowTitled("Tool bar", hostMain), [&] { return session_->focused() == hostMain; }, act([&] {
          tip = CreateWindow("Seamless", "", WS_CHILD | WS_BORDER, 150, 420, 120, 20, GetDesktopWindow(), 0, 0,
                             nullptr);
          SetWindowPos(tip, HWND_TOPMOST, 150, 420, 120, 20, SWP_NOACTIVATE);
          ShowWindow(tip, SW_SHOWNA);
        }),
        onlyPopUps(1), act([&] { SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0); }), onlyPopUps(2), act([&] {
          SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
          DestroyWindow(tip);
        }),
        [&] { return session_->popUps().empty(); }});
  EXPECT_EQ(popUpCount, 2u);
  EXPECT_EQ(std::count(clients.begin(), clients.end(), hostMain), 1);
  EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(Seamless, DraggingTheCaptionMovesTheHostWindowByAsMuch) {
  HWND main = framed("Drag me", 200, 200, 300, 200);
  Window host = 0;
  std::vector<Step> steps{hostWindowTitled("Drag me", host), [&] { return session_->geometryOf(host).x == 200; },
                          pointerAt(300, 210), act([&] { session_->button(true); })};
  // Five moves of (20, 10) add up to (100, 50), which takes the window from (200, 200) to (300,
  // 250). Each move waits for the system's cursor, so the drag is followed stage by stage instead
  // of in one jump.
  for (int i = 1; i <= 5; ++i) steps.push_back(pointerAt(300 + i * 20, 210 + i * 10));
  steps.push_back(act([&] { session_->button(false); }));
  // The host window follows by requests to the server, so its place is polled, not read once.
  steps.push_back([&] { return session_->geometryOf(host).x == 300 && session_->geometryOf(host).y == 250; });
  play(steps);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 250);
}

// A message box is transient for its owner and has the host's focus: Enter on the host's
// keyboard answers it.
TEST_F(Seamless, AMessageBoxIsTransientForItsOwnerAndTakesTheFocus) {
  HWND main = framed("Owner", 100, 100, 400, 300);
  Window hostOwner = 0, box = 0;
  std::optional<Window> transient;
  int answer = 0;
  play({hostWindowTitled("Owner", hostOwner), act([&] { answer = MessageBox(main, "Sure?", "Question", MB_OKCANCEL); }),
        // These run while the box waits for its answer.
        hostWindowTitled("Question", box), [&] { return session_->focused() == box; }, act([&] {
          transient = session_->transientFor(box);
          session_->key("Return");
        })});
  EXPECT_EQ(answer, IDOK);
  ASSERT_TRUE(transient.has_value());
  EXPECT_EQ(*transient, hostOwner);
}

// A form shown modally has no owner: it belongs to the window it disabled.
TEST_F(Seamless, AModalWindowNobodyOwnsIsTransientForTheWindowItDisabled) {
  HWND main = framed("Main", 100, 100, 400, 300);
  Window hostMain = 0, hostDialog = 0;
  std::optional<Window> transient;
  play({hostWindowTitled("Main", hostMain), act([&] {
          EnableWindow(main, FALSE);
          framed("Settings", 150, 150, 300, 200);
        }),
        hostWindowTitled("Settings", hostDialog),
        [&] { return (transient = session_->transientFor(hostDialog)).has_value(); }});
  ASSERT_TRUE(transient.has_value());
  EXPECT_EQ(*transient, hostMain);
}

// An owned window given another owner is transient for the new one.
TEST_F(Seamless, AWindowWhoseOwnerChangesIsTransientForTheNewOwner) {
  HWND first = framed("First owner", 100, 100, 300, 200);
  HWND second = framed("Second owner", 450, 100, 300, 200);
  HWND owned = framed("Owned", 200, 350, 250, 150, first);
  Window hostFirst = 0, hostSecond = 0, hostOwned = 0;
  play({hostWindowTitled("First owner", hostFirst), hostWindowTitled("Second owner", hostSecond),
        hostWindowTitled("Owned", hostOwned), [&] { return session_->transientFor(hostOwned) == hostFirst; },
        act([&] { SetWindowWord(owned, GWW_HWNDPARENT, static_cast<WORD>(second)); }),
        [&] { return session_->transientFor(hostOwned) == hostSecond; }});
  EXPECT_EQ(session_->transientFor(hostOwned), std::optional<Window>(hostSecond));
}

// A window shown without activation (SW_SHOWNA) leaves the active window
// active and with the host's focus, whatever the window manager does on the map.
TEST_F(Seamless, AWindowShownWithoutActivationLeavesTheActiveOneActive) {
  HWND main = framed("Active one", 100, 100, 300, 200);
  HWND quiet = CreateWindow("Seamless", "Shown quietly", WS_OVERLAPPEDWINDOW, 450, 100, 300, 200, 0, 0, 0, nullptr);
  Window hostMain = 0, hostQuiet = 0;
  int turns = 0;
  play({hostWindowTitled("Active one", hostMain), [&] { return session_->focused() == hostMain; },
        act([&] { ShowWindow(quiet, SW_SHOWNA); }), hostWindowTitled("Shown quietly", hostQuiet),
        [&] { return session_->geometryOf(hostQuiet).x == 450; },
        // The window manager's answer to the map comes some turns later.
        [&] { return ++turns == 60; }});
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(session_->focused(), hostMain);
}

// The host's focus moving to another window while the raise of the newly
// active one is on its way (a click made before the activation) is the past:
// the system's activation stands, and the host's focus follows it.
TEST_F(Seamless, HostFocusEventsWhileARaiseIsAwaitedLeaveTheActivationAsItIs) {
  HWND first = framed("Was active", 100, 100, 300, 200);
  framed("Third", 100, 350, 300, 200);
  HWND second = framed("Activated", 450, 100, 300, 200);
  Window hostFirst = 0, hostSecond = 0, hostThird = 0;
  int turns = 0;
  play({hostWindowTitled("Was active", hostFirst), hostWindowTitled("Activated", hostSecond),
        hostWindowTitled("Third", hostThird), [&] { return session_->focused() == hostSecond; },
        act([&] { SetActiveWindow(first); }), [&] { return session_->focused() == hostFirst; }, act([&] {
          activated.clear();
          SetActiveWindow(second);
          // Focus that moves from window to window (a focus that leaves and comes back at
          // once is no event at all): none of it ends the wait for the raised window's own.
          for (Window w : {hostThird, hostFirst}) XSetInputFocus(session_->display(), w, RevertToParent, CurrentTime);
          XSync(session_->display(), False);
        }),
        [&] { return ++turns == 60; }});
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(session_->focused(), hostSecond);
  EXPECT_EQ(activated, std::vector<HWND>{second});
}

TEST_F(Seamless, AlwaysOnTopIsTheHostsAboveState) {
  HWND w = framed("On top", 100, 100, 300, 200);
  Window host = 0;
  // Looks at the window manager's state on the host window. It serves both as a plain question and
  // as a step that is polled until the state appears.
  auto above = [&] {
    auto states = session_->netWmState(host);
    return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
  };
  // Starts as true, so the check at the end fails if the step that reads it never ran.
  bool aboveBefore = true;
  play({hostWindowTitled("On top", host), act([&] {
          aboveBefore = above();
          SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }),
        above, act([&] { SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }),
        [&] { return !above(); }});
  EXPECT_FALSE(aboveBefore);
}

// Task bars group the windows under the desktop entry and show the program's icon.
TEST_F(Seamless, WindowsCarryTheDesktopEntrysClassAndTheProgramsIcon) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "IconOwner";
  wc.hIcon = gdi::createIcon(gdi::Surface(32, 32, 0xFF0000), gdi::Surface(32, 32, gdi::kBlackPixel));
  RegisterClass(&wc);
  CreateWindow("IconOwner", "With icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, 0, 0, 0, nullptr);
  Window host = 0;
  std::vector<long> icon;
  play({hostWindowTitled("With icon", host), [&] {
          Atom type = None;
          int format = 0;
          unsigned long count = 0, after = 0;
          unsigned char* data = nullptr;
          // Asks for the first two 32-bit items only, which in _NET_WM_ICON are the width and
          // height of the first image; the pixels follow them.
          XGetWindowProperty(session_->display(), host, XInternAtom(session_->display(), "_NET_WM_ICON", False), 0, 2,
                             False, XA_CARDINAL, &type, &format, &count, &after, &data);
          // Xlib hands over format 32 data as an array of long, even where a long has 64 bits, so
          // the items are read as such.
          if (data && format == 32) icon.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
          if (data) XFree(data);
          return !icon.empty();
        }});
  // The class icon is 32 x 32 and the host is expected to be given it at 64 x 64.
  EXPECT_EQ(icon, (std::vector<long>{64, 64}));
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(session_->display(), host, &hint));
  std::string name = hint.res_name, klass = hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
  // The expected class is read from the desktop entry itself, so a change on one side alone makes
  // the test fail.
  std::ifstream entry(std::string(std::getenv("TESSIVO_SOURCE_DIR")) + "/data/tessivo.desktop");
  std::string wanted;
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with("StartupWMClass=")) wanted = line.substr(line.find('=') + 1);
  // An entry that can't be read, or that has no such line, must fail here and not as a puzzling
  // mismatch below.
  ASSERT_FALSE(wanted.empty());
  EXPECT_EQ(klass, wanted);
  EXPECT_EQ(name, wanted);
}

// A minimised window is a small host window, its icon and title; a double click on it restores.
TEST_F(Seamless, AMinimisedWindowShowsItsIconAndADoubleClickRestoresIt) {
  HWND w = framed("Iconic", 100, 100, 300, 200);
  Window host = 0;
  RECT icon{};
  XSession::Geometry g;
  play({hostWindowTitled("Iconic", host), act([&] {
          ShowWindow(w, SW_MINIMIZE);
          GetWindowRect(w, &icon);
        }),
        [&] {
          // Looked up by title again, so the step works whether the backend kept the host window
          // or opened another.
          host = session_->windowTitled(utf8("Iconic"));
          // The framed window is 200 high, so a height below 100 can only be the minimised form.
          // The geometry stays in g for the checks at the end.
          return host && (g = session_->geometryOf(host)).height < 100 && g.y == icon.top;
        },
        act([&] {
          // Two clicks at the same spot, the middle of the icon, make the double click.
          session_->click((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
          session_->click((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
        }),
        [&] { return !IsIconic(w); },
        [&] {
          Window back = session_->windowTitled(utf8("Iconic"));
          return back && session_->geometryOf(back).width == 300;
        }});
  // The host window covers the icon together with its title, so it must be at least as wide as the
  // icon and reach further down.
  EXPECT_LE(g.x, icon.left);
  EXPECT_GE(g.x + g.width, icon.right);
  EXPECT_GT(g.y + g.height, icon.bottom);  // the title beneath
}

// The window manager's minimise (its button, a task bar, `xdotool windowminimize`) is the
// system's: the icon shows as after the system menu's 最小化. The icon minimised again is
// hidden by the host, and the host's restore of it restores the window.
TEST_F(Seamless, TheWindowManagersMinimiseAndRestoreAreTheSystems) {
  HWND w = framed("Host minimise", 100, 100, 300, 200);
  Window host = 0;
  RECT icon{};
  play(
      {hostWindowTitled("Host minimise", host), act([&] { session_->minimise(host); }),
       [&] { return IsIconic(w) && session_->wmState(host) == NormalState && session_->geometryOf(host).height < 100; },
       act([&] {
         GetWindowRect(w, &icon);
         session_->minimise(host);
       }),
       [&] { return session_->wmState(host) == IconicState; }, act([&] { session_->restore(host); }),
       [&] { return !IsIconic(w); }, [&] { return session_->geometryOf(host).width == 300; }});
  EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXICON));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{100, 100, 400, 300}));
}

// The window manager's close request (WM_DELETE_WINDOW) is the window's Close.
TEST_F(Seamless, TheWindowManagersCloseRequestClosesTheWindow) {
  HWND w = framed("Closing", 100, 100, 300, 200);
  Window host = 0;
  play({hostWindowTitled("Closing", host), act([&] { session_->askToClose(host); }), [&] { return !IsWindow(w); },
        [&] { return session_->windowTitled(utf8("Closing")) == 0; }});
}

// Openbox takes Alt+F4 and asks the window to close; the system saw only the Alt, which
// must not open the menu bar when it goes up (the next click would be lost to the menu).
TEST_F(Seamless, TheWindowManagersAltF4LeavesNoMenuOpen) {
  static std::vector<WPARAM> commands;
  commands.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_SYSCOMMAND) {
      commands.push_back(wp & 0xFFF0);
      return 0;  // stays open, as a program that asks first does
    }
    return DefWindowProc(hwnd, msg, wp, lp);
  };
  wc.lpszClassName = "AsksFirst";
  RegisterClass(&wc);
  CreateWindow("AsksFirst", "Alt F4", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, 0, 0, 0, nullptr);
  Window host = 0;
  play({hostWindowTitled("Alt F4", host), [&] { return session_->focused() == host; }, act([&] {
          session_->keyDown("Alt_L", true);
          session_->key("F4");
        }),
        [&] { return !commands.empty(); }, act([&] { session_->keyDown("Alt_L", false); }),
        [&] { return GetKeyState(VK_MENU) >= 0; }});
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE}));
}

// Starting leaves a running screen saver of the host on: a wallpaper manager keeps no
// screen awake (SDL's default suspends the saver, which ends a running one).
TEST_F(Seamless, AStartLeavesTheHostsScreenSaverOn) {
  Display* d = session_->display();
  backend_.reset();
  XForceScreenSaver(d, ScreenSaverActive);
  XSync(d, False);
  std::string error;
  backend_ = SeamlessBackend::open(1, error);
  ASSERT_TRUE(backend_) << error;
  framed("Awake?", 100, 100, 300, 200);
  Window host = 0;
  play({hostWindowTitled("Awake?", host)});
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  XScreenSaverQueryInfo(d, DefaultRootWindow(d), info);
  EXPECT_EQ(info->state, ScreenSaverOn);
  XFree(info);
  XForceScreenSaver(d, ScreenSaverReset);
  XSync(d, False);
}

// Alt held while the host moves the focus to another of the windows (a window manager's
// Alt+Tab) and let go there opens no menu bar.
TEST_F(Seamless, AnAltHeldAcrossAFocusChangeLeavesNoMenuOpen) {
  static std::vector<std::pair<HWND, WPARAM>> commands;
  commands.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_SYSCOMMAND) {
      commands.emplace_back(hwnd, wp & 0xFFF0);
      return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
  };
  wc.lpszClassName = "CountsMenus";
  RegisterClass(&wc);
  CreateWindow("CountsMenus", "First", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, 0, 0, 0, nullptr);
  HWND second = CreateWindow("CountsMenus", "Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 450, 100, 300, 200, 0, 0, 0,
                             nullptr);
  Window first = 0, other = 0;
  play({hostWindowTitled("First", first), hostWindowTitled("Second", other), act([&] { SetActiveWindow(second); }),
        [&] { return session_->focused() == other; }, act([&] { session_->keyDown("Alt_L", true); }),
        [&] { return GetKeyState(VK_MENU) < 0; }, act([&] {
          XSetInputFocus(session_->display(), first, RevertToParent, CurrentTime);
          XFlush(session_->display());
        }),
        [&] { return GetActiveWindow() != second; }, act([&] { session_->keyDown("Alt_L", false); }),
        [&] { return GetKeyState(VK_MENU) >= 0; }});
  EXPECT_TRUE(commands.empty()) << commands.size() << " system commands, the first "
                                << (commands.empty() ? 0 : commands[0].second);
}

// Without --scale the host's scale is taken, but never one that leaves the screen smaller
// than 640x480.
TEST_F(Seamless, TheHostsScaleLeavesTheScreenRoomEnough) {
  backend_.reset();
  setenv("GDK_SCALE", "2", 1);
  std::string error;
  backend_ = SeamlessBackend::open(0, error);
  unsetenv("GDK_SCALE");
  ASSERT_TRUE(backend_) << error;
  EXPECT_EQ(backend_->screenWidth(), 1024);  // 512x384 at scale 2 would not hold the windows
  EXPECT_EQ(backend_->screenHeight(), 768);
}

// A file dragged from another client through the host's drop protocol reaches the window
// it is let go over.
TEST_F(Seamless, AFileDroppedThroughTheHostsProtocolReachesTheWindow) {
  std::string dir = ::testing::TempDir() + "seamless_drop/";
  std::filesystem::create_directories(dir);
  // Only the name matters to the test, so two bytes of content are enough.
  std::ofstream(dir + "SUNSET.BMP") << "BM";
  // The host directory becomes drive C, which gives the dropped host path a name the system can
  // express: C:\SUNSET.BMP.
  kernel::Drives::system().map('C', dir);
  HWND w = framed("Drop here", 100, 100, 300, 200);
  // Marks the window as one that takes files, so that the drop is announced to it with
  // WM_DROPFILES.
  DragAcceptFiles(w, TRUE);
  dropped.clear();
  Window host = 0;
  // The pointer really goes to (250, 200), the middle of the window, because the backend looks up
  // the drop's place from the pointer. dragStep is then called again and again until it reports
  // that the exchange is complete.
  play({hostWindowTitled("Drop here", host), pointerAt(250, 200),
        [&] { return session_->dragStep(host, 250, 200, "file://" + dir + "SUNSET.BMP\r\n"); },
        [&] { return !dropped.empty(); }});
  EXPECT_EQ(dropped, "C:\\SUNSET.BMP");
}

// A drag source holds the pointer grab while it drags (no motion reaches the
// windows under it): the drop lands where the pointer is, not where the
// system saw it last.
TEST_F(Seamless, AFileDroppedWhileTheDragSourceHoldsThePointerLandsWhereThePointerIs) {
  std::string dir = ::testing::TempDir() + "seamless_grab_drop/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "SUNSET.BMP") << "BM";
  kernel::Drives::system().map('C', dir);
  HWND left = framed("Left", 100, 100, 300, 200), right = framed("Right", 500, 100, 300, 200);
  DragAcceptFiles(left, TRUE);
  DragAcceptFiles(right, TRUE);
  dropped.clear();
  droppedOn = 0;
  Window hostLeft = 0, hostRight = 0;
  Display* d = session_->display();
  play({hostWindowTitled("Left", hostLeft), hostWindowTitled("Right", hostRight), pointerAt(250, 200), act([&] {
          ASSERT_EQ(XGrabPointer(d, DefaultRootWindow(d), False, PointerMotionMask | ButtonReleaseMask, GrabModeAsync,
                                 GrabModeAsync, 0, 0, CurrentTime),
                    GrabSuccess);
          session_->movePointer(650, 200);
          XSync(d, False);
        }),
        [&] { return session_->dragStep(hostRight, 650, 200, "file://" + dir + "SUNSET.BMP\r\n"); },
        [&] { return !dropped.empty(); }});
  XUngrabPointer(d, CurrentTime);
  XSync(d, False);
  EXPECT_EQ(dropped, "C:\\SUNSET.BMP");
  EXPECT_EQ(droppedOn, right);
}

// A URI holding %00 would reach the system cut at the zero, naming another
// file: it is refused with a line, and the drop's other files still arrive.
TEST_F(Seamless, ADroppedNameHoldingAZeroByteIsRefused) {
  std::string dir = ::testing::TempDir() + "seamless_zero_drop/";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "A B.BMP") << "BM";
  std::ofstream(dir + "SUNSET.BMP") << "BM";
  kernel::Drives::system().map('C', dir);
  std::vector<std::string> notices;
  shell::setDropNoticeHandler([&](const std::string& line) { notices.push_back(line); });
  HWND w = framed("Drop here", 100, 100, 300, 200);
  DragAcceptFiles(w, TRUE);
  dropped.clear();
  Window host = 0;
  const std::string uris = "file://" + dir + "A%20B.BMP%00.png\r\nfile://" + dir + "SUNSET.BMP\r\n";
  play({hostWindowTitled("Drop here", host), pointerAt(250, 200),
        [&] { return session_->dragStep(host, 250, 200, uris); }, [&] { return !dropped.empty(); }});
  EXPECT_EQ(dropped, "C:\\SUNSET.BMP");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("holds %00"), std::string::npos) << notices[0];
  // The refusal was that drop's: the file itself, dropped next, arrives.
  dropped.clear();
  play({[&] { return session_->dragStep(host, 250, 200, "file://" + dir + "A%20B.BMP\r\n"); },
        [&] { return !dropped.empty(); }});
  shell::setDropNoticeHandler({});
  EXPECT_EQ(dropped, "C:\\A B.BMP");
  EXPECT_EQ(notices.size(), 1u);
}

}  // namespace
}  // namespace display
