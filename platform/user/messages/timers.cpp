/*
 * Keeps the timers in the shared State's list and turns the due ones into WM_TIMER messages.
 * SetTimer adds an entry or replaces the one with the same window and id; takeDueTimer picks one
 * due entry and builds its message. Nothing fires by itself: a timer goes off when takeDueTimer is
 * called, and msUntilNextTimer tells how long that can wait.
 */
#include "platform/user/messages/timers.h"

#include <algorithm>

#include "platform/kernel/clock.h"

namespace user {

namespace {

constexpr UINT kMinimumInterval = 55;  // one tick of the system timer

std::uint32_t now() { return kernel::Clock::system().now(); }

}  // namespace

std::optional<MSG> takeDueTimer(HWND hwnd, bool remove) {
  State& s = State::get();
  std::uint32_t t = now();
  Timer* best = nullptr;
  for (Timer& timer : s.timers) {
    if (hwnd && timer.hwnd != hwnd) continue;
    if (!kernel::tickReached(t, timer.due)) continue;
    // Equal due times go by the order number from SetTimer, so the timer set first wins.
    if (!best || kernel::tickDiff(timer.due, best->due) < 0 || (timer.due == best->due && timer.order < best->order)) {
      best = &timer;
    }
  }
  if (!best) return std::nullopt;
  MSG m;
  m.hwnd = best->hwnd;
  m.message = WM_TIMER;
  m.wParam = best->id;
  m.lParam = reinterpret_cast<LPARAM>(best->proc);
  m.time = t;
  m.pt = s.cursor;
  // Counted from now, not from the old due time, so missed intervals are not made up: a 55 ms
  // timer due at 100 and taken at 300 is next due at 355.
  if (remove) best->due = t + best->interval;
  return m;
}

void killTimersOf(HWND hwnd) {
  std::erase_if(State::get().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

// Returns -1 without timers and 0 when one is overdue.
std::int32_t msUntilNextTimer() {
  State& s = State::get();
  if (s.timers.empty()) return -1;
  std::uint32_t t = now();
  std::int32_t best = INT32_MAX;
  for (const Timer& timer : s.timers) best = std::min(best, std::max<std::int32_t>(0, kernel::tickDiff(timer.due, t)));
  return best;
}

}  // namespace user

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
  user::State& s = user::State::get();
  if (hwnd && !IsWindow(hwnd)) return 0;
  UINT interval = std::max(elapseMs, user::kMinimumInterval);
  if (!hwnd) {
    do {
      id = s.nextTimerId++;
      // Id 0 is skipped when the counter wraps, because 0 is SetTimer's failure result.
      if (s.nextTimerId == 0) s.nextTimerId = 1;
    } while (id == 0 || std::any_of(s.timers.begin(), s.timers.end(),
                                    [&](const user::Timer& t) { return !t.hwnd && t.id == id; }));
  }
  auto it = std::find_if(s.timers.begin(), s.timers.end(),
                         [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // A replaced timer starts a full new interval and takes a new place in the order.
  user::Timer timer{hwnd, id, interval, user::now() + interval, proc, s.timerOrder++};
  if (it != s.timers.end()) {
    *it = timer;
  } else {
    s.timers.push_back(timer);
  }
  return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = user::State::get().timers;
  auto n = std::erase_if(timers, [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return n ? TRUE : FALSE;
}
