/*
 * Moves activation and focus between windows, keeping State::active and State::focus in step with
 * the messages sent. SetFocus first activates the top-level window that holds its target, and
 * activate may in turn clear a focus left in the old window. When a window goes away,
 * activateAnotherThan finds a successor and dropInputFrom takes capture and focus off it. The
 * handlers of these messages can destroy windows or move the focus, so handles are tested again
 * after sending.
 */
#include "platform/user/input/input.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

namespace user {

namespace {

bool canBeActive(const Window& w) {
  return isTopLevel(w) && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) && !(w.style & WS_CHILD);
}

bool isMinimized(HWND h) { return IsIconic(h); }

}  // namespace

void activate(HWND top, WPARAM how) {
  State& s = State::get();
  Window* w = findWindow(top);
  // Children of the desktop (pop-up captions) are never active.
  if (!w || !isTopLevel(*w) || (w->style & WS_CHILD)) return;
  HWND old = s.active;
  // Already active: only the stacking changes and no message is sent.
  if (old == top) {
    raiseInZOrder(top, HWND_TOP);
    return;
  }
  if (old && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(top, isMinimized(old)));
  }
  // The old window's handlers may have destroyed the new one.
  if (!IsWindow(top)) return;
  // Set before WM_ACTIVATE goes out, so a handler that calls SetFocus on a child finds its
  // top-level window active and does not activate it again.
  s.active = top;
  raiseInZOrder(top, HWND_TOP);
  SendMessage(top, WM_NCACTIVATE, TRUE, 0);
  if (IsWindow(top)) SendMessage(top, WM_ACTIVATE, how, MAKELPARAM(old, isMinimized(top)));
  // The focus does not stay behind in a window that is no longer active.
  if (old && s.focus && IsWindow(s.focus) && topLevelOf(s.focus) == old && s.active == top) SetFocus(0);
}

void activateAnotherThan(HWND leaving) {
  State& s = State::get();
  if (s.active == leaving) s.active = 0;
  HWND next = 0;
  if (Window* w = findWindow(leaving); w && w->owner) {
    if (Window* o = findWindow(w->owner); o && canBeActive(*o)) next = w->owner;
  }
  // The frontmost window that can take it, an open one before an icon.
  for (bool icons : {false, true}) {
    for (HWND h : desktopWindow().children) {
      Window* c = findWindow(h);
      // Once next is set, by the owner or an earlier window, the rest are skipped.
      if (next || h == leaving || !c || !canBeActive(*c) || isMinimized(h) != icons) continue;
      next = h;
    }
  }
  if (!next) {
    if (leaving && IsWindow(leaving)) {
      SendMessage(leaving, WM_NCACTIVATE, FALSE, 0);
      SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    s.active = 0;
    // Cleared directly, so no WM_KILLFOCUS is sent here.
    if (s.focus && (!IsWindow(s.focus) || topLevelOf(s.focus) == leaving)) s.focus = 0;
    return;
  }
  // The leaving window gets its deactivation from activate().
  s.active = leaving && IsWindow(leaving) ? leaving : 0;
  activate(next, WA_ACTIVE);
}

void dropInputFrom(HWND hwnd) {
  State& s = State::get();
  if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) s.capture = 0;
  if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
    Window* w = findWindow(hwnd);
    // A child hands the focus to its parent if that is visible; otherwise nothing has the focus.
    HWND to = w && (w->style & WS_CHILD) ? w->parent : 0;
    SetFocus(to && IsWindowVisible(to) ? to : 0);
  }
}

}  // namespace user

using user::State;

HWND SetFocus(HWND hwnd) {
  State& s = State::get();
  HWND previous = IsWindow(s.focus) ? s.focus : 0;
  if (hwnd && !IsWindow(hwnd)) return 0;
  if (hwnd == previous) return previous;
  if (hwnd) {
    HWND top = user::topLevelOf(hwnd);
    if (top && top != s.active) user::activate(top, WA_ACTIVE);
    if (!IsWindow(hwnd)) return 0;
  }
  // Activation may already have moved the focus.
  HWND old = IsWindow(s.focus) ? s.focus : 0;
  if (hwnd == old) return previous;
  // Stored before WM_KILLFOCUS, so GetFocus in that handler already gives the new window.
  s.focus = hwnd;
  if (old) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  // The window may have moved the focus on in the meantime.
  if (hwnd && s.focus == hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return previous;
}

HWND GetFocus() {
  State& s = State::get();
  return IsWindow(s.focus) ? s.focus : 0;
}

HWND SetActiveWindow(HWND hwnd) {
  State& s = State::get();
  HWND old = IsWindow(s.active) ? s.active : 0;
  user::Window* w = user::findWindow(hwnd);
  if (!w || !user::isTopLevel(*w)) return old;
  user::activate(hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  State& s = State::get();
  return IsWindow(s.active) ? s.active : 0;
}

// The second test covers success with no window active before, when SetActiveWindow returns 0.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || GetActiveWindow() == hwnd ? TRUE : FALSE; }
