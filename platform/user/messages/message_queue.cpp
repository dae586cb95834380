/*
 * Fetches, waits for, translates and dispatches window messages over one shared State. peek is the
 * common source: it looks at posted messages, then the quit flag, input, painting and timers, and
 * the fetching calls and pumping loops wrap it. When it finds nothing, waitForSomething lets time
 * pass or reports that nothing can arrive. A fetched key goes through TranslateMessage, which may
 * post a character, and then DispatchMessage, which calls the window procedure; both consult
 * shortcutTaken so that a menu shortcut runs once.
 */
#include <poll.h>

#include <algorithm>
#include <optional>

#include "platform/kernel/clock.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/input/input.h"
#include "platform/user/painting/paint.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_geometry.h"

namespace user {

namespace {

bool inRange(UINT m, UINT first, UINT last) { return (first == 0 && last == 0) || (m >= first && m <= last); }

bool matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
  return (!hwnd || m.hwnd == hwnd) && inRange(m.message, first, last);
}

// `out` is written only when a message is found. `remove` has no effect on paint messages, which
// are built afresh from the window's state.
bool peek(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  State& s = State::get();
  for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
    if (!matches(*it, hwnd, first, last)) continue;
    *out = *it;
    if (remove) s.posted.erase(it);
    return true;
  }
  // Quit is a flag, not a queue entry, so matching posted messages come out before it. The window
  // filter is not applied to it.
  if (s.quitPending && inRange(WM_QUIT, first, last)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(s.quitCode);
    out->time = kernel::Clock::system().now();
    if (remove) s.quitPending = false;
    return true;
  }
  for (;;) {
    for (auto it = s.input.begin(); it != s.input.end(); ++it) {
      if (!matches(*it, hwnd, first, last)) continue;
      *out = *it;
      if (remove) {
        s.input.erase(it);
        noteInputTaken(*out);
      }
      return true;
    }
    // Raw events are converted only when no converted input matches, and each success scans the
    // list again.
    if (!convertRawInput()) break;
  }
  if (inRange(WM_PAINT, first, last) || inRange(WM_PAINTICON, first, last)) {
    if (HWND h = nextWindowToPaint(); h && (!hwnd || h == hwnd)) {
      *out = MSG{};
      out->hwnd = h;
      // A minimized window whose class has no icon still gets WM_PAINT.
      bool icon = IsIconic(h) && GetClassWord(h, GCW_HICON);
      out->message = icon ? WM_PAINTICON : WM_PAINT;
      out->wParam = icon ? 1 : 0;
      out->time = kernel::Clock::system().now();
      out->pt = s.cursor;
      return true;
    }
  }
  // Timers come last, so a due timer waits while posted messages, input or painting match.
  if (inRange(WM_TIMER, first, last)) {
    if (auto m = takeDueTimer(hwnd, remove)) {
      *out = *m;
      return true;
    }
  }
  return false;
}

// With no descriptors poll only sleeps. A negative `ms` would block without end, so
// waitForSomething returns before it gets here with one.
void sleepFor(std::int32_t ms) { poll(nullptr, 0, ms); }

// Lets time pass while the queue is empty. False when nothing can ever arrive.
bool waitForSomething() {
  State& s = State::get();
  std::int32_t untilTimer = msUntilNextTimer();
  if (s.idle) {
    // The handler shows the screen first, then writes what is held (see setIdleHandler).
    IdleHandler handler = s.idle;  // the handler may replace itself
    handler(untilTimer);
    return true;
  }
  // Done before giving up as well as before sleeping, so held writes reach the disk either way.
  writeHeldFilesThenTellWatcher();
  // Sleeping in real time brings a timer on a virtual clock no nearer.
  if (untilTimer < 0 || kernel::Clock::system().isVirtual()) return false;
  sleepFor(untilTimer);
  return true;
}

}  // namespace

void setIdleHandler(IdleHandler handler) { State::get().idle = std::move(handler); }

void runUntilIdle() {
  MSG m;
  while (peek(&m, 0, 0, 0, true)) {
    // peek has cleared the quit flag, so it is set again for the program's own loop. Input, paints
    // and timers still waiting stay undispatched.
    if (m.message == WM_QUIT) {
      PostQuitMessage(m.wParam);
      return;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

void advanceVirtualTime(std::uint32_t ms) {
  kernel::Clock& clock = kernel::Clock::system();
  // Fixed before anything is dispatched, so time that handlers let pass counts towards `ms`.
  std::uint32_t target = clock.now() + ms;
  runUntilIdle();
  for (;;) {
    std::int32_t next = msUntilNextTimer();
    std::int32_t left = kernel::tickDiff(target, clock.now());
    // A timer due exactly at the target still fires, since only `next > left` ends the loop. With
    // ticks at 200, 300, 400 and 600 and `ms` 650, the last step is 50.
    if (next < 0 || next > left) {
      // `left` is negative when a handler has moved the clock past the target; the clock is then
      // left alone.
      if (left > 0) clock.advance(static_cast<std::uint32_t>(left));
      runUntilIdle();
      return;
    }
    clock.advance(static_cast<std::uint32_t>(next));
    runUntilIdle();
  }
}

bool pumpUntil(const std::function<bool()>& done, const std::function<bool(const MSG&)>& intercept) {
  while (!done()) {
    MSG m;
    // While the queue is empty, `done` is asked again after each wait: what
    // ran meanwhile (an idle handler pumping the queue itself) may have
    // finished the loop without leaving it a message.
    if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
      if (!waitForSomething()) return false;
      continue;
    }
    // Put back so that each enclosing loop sees it in turn and unwinds too.
    if (m.message == WM_QUIT) {
      PostQuitMessage(m.wParam);
      return false;
    }
    // A consumed message skips translation as well, so its key types no character.
    if (intercept && intercept(m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return true;
}

}  // namespace user

using user::State;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return user::callProc(hwnd, msg, wp, lp); }

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  State& s = State::get();
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  // Time and cursor are those of posting, not of fetching.
  m.time = kernel::Clock::system().now();
  m.pt = s.cursor;
  s.posted.push_back(m);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  State& s = State::get();
  s.quitPending = true;
  s.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  if (!msg) return FALSE;
  if (!user::peek(msg, hwnd, first, last, flags & PM_REMOVE)) return FALSE;
  // Recorded for a mere look without PM_REMOVE too; GetMessageTime and GetMessagePos answer from
  // it.
  State::get().lastMessage = *msg;
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  for (;;) {
    if (user::peek(msg, hwnd, first, last, true)) {
      State::get().lastMessage = *msg;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // An empty WM_NULL with TRUE keeps the program's loop running, where FALSE would end it as if
    // WM_QUIT had come.
    if (!user::waitForSomething()) {
      *msg = MSG{};
      return TRUE;
    }
  }
}

BOOL WaitMessage() {
  MSG m;
  if (user::peek(&m, 0, 0, 0, false)) return TRUE;
  // Waits once at most, and the result is TRUE even if nothing arrived, so the caller has to look
  // at the queue again.
  user::waitForSomething();
  return TRUE;
}

namespace user {
namespace {

// The time is compared so that a later repeat of the same key counts as a new message.
bool sameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.time == b.time;
}

// Called for the same key by TranslateMessage and then DispatchMessage. The first call runs the
// hook and remembers the message; the second recognises it and answers true without running the
// hook again.
bool runShortcut(const MSG& m) {
  const MenuHooks& hooks = menuHooks();
  if ((m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) || !hooks.translateShortcut) return false;
  if (State::get().shortcutTaken && sameMessage(*State::get().shortcutTaken, m)) return true;
  if (!hooks.translateShortcut(State::get().active, m.wParam, m.message == WM_SYSKEYDOWN)) return false;
  State::get().shortcutTaken = m;
  return true;
}

}  // namespace
}  // namespace user

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  bool sys = msg->message == WM_SYSKEYDOWN;
  if (msg->message != WM_KEYDOWN && !sys) return FALSE;
  if (user::runShortcut(*msg)) return FALSE;
  // Printable characters arrive through input::character; these are the keys that type
  // a character of their own.
  WORD vk = msg->wParam;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  int ch = -1;
  if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB) {
    ch = vk;
  } else if (ctrl && vk >= 'A' && vk <= 'Z') {
    // Ctrl+N gives 78 - 65 + 1 = 14.
    ch = vk - 'A' + 1;
  } else if (sys && vk >= 'A' && vk <= 'Z') {
    // Key codes of letters are the capitals: Alt+F gives 70 - 65 + 97 = 102, 'f'.
    ch = shift ? vk : vk - 'A' + 'a';
  } else if (sys && ((vk >= '0' && vk <= '9') || vk == VK_SPACE)) {
    ch = vk;
  }
  if (ch < 0) return FALSE;
  State& s = State::get();
  MSG m = *msg;
  m.message = sys ? WM_SYSCHAR : WM_CHAR;
  m.wParam = static_cast<WPARAM>(ch);
  // peek searches posted messages before input, so the character arrives ahead of the key's
  // release.
  s.posted.push_back(m);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // Comes before the window check because a timer with a procedure may have no window.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, kernel::Clock::system().now());
    return 0;
  }
  if (!IsWindow(msg->hwnd)) return 0;
  if (user::runShortcut(*msg)) {
    user::State::get().shortcutTaken.reset();
    return 0;
  }
  bool paint = msg->message == WM_PAINT || msg->message == WM_PAINTICON;
  unsigned paintsBefore = paint ? user::findWindow(msg->hwnd)->beginPaints : 0;
  LRESULT r = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A window that does not paint would be asked to for ever: what it left is taken as done.
  if (paint) {
    // Looked up again because the procedure may have destroyed the window.
    user::Window* w = user::findWindow(msg->hwnd);
    if (w && w->beginPaints == paintsBefore) ValidateRect(msg->hwnd, nullptr);
  }
  return r;
}

BOOL InSendMessage() { return FALSE; }

DWORD GetMessageTime() { return State::get().lastMessage.time; }

DWORD GetMessagePos() {
  const POINT& p = State::get().lastMessage.pt;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

BOOL GetInputState() {
  State& s = State::get();
  // Raw events not yet converted count as input too.
  return !s.raw.empty() || !s.input.empty() ? TRUE : FALSE;
}
