/*
 * Walks and changes the tree of windows: parents, owners, siblings, searches, enabling and hit
 * tests. Links are handles resolved through findWindow at each step, so a window that is gone
 * reads as null and is passed over or ends the walk. A parent's children list runs from front to
 * back, which is why the first match in a search or hit test is the frontmost one. The link to the
 * parent and the parent's list must agree, and SetParent changes both together.
 */
#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "platform/user/input/input.h"
#include "platform/user/desktop/screen_saver.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

using user::State;
using user::Window;

HWND GetDesktopWindow() { return State::get().desktop; }

HWND GetParent(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  if (!w || hwnd == State::get().desktop) return 0;
  // A child's parent; a top-level window's owner.
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  Window* w = user::findWindow(child);
  State& s = State::get();
  if (!newParent) newParent = s.desktop;
  Window* p = user::findWindow(newParent);
  // Refuses the desktop, the window itself and its own descendants as new parent, since the last
  // two would close the tree into a loop.
  if (!w || !p || child == s.desktop || child == newParent || IsChild(child, newParent)) return 0;
  HWND old = w->parent;
  bool visible = w->style & WS_VISIBLE;
  // Hidden at the old place and shown at the new one, so that both are repainted. The order below
  // matters too: unlinking finds the old list through w->parent.
  if (visible) ShowWindow(child, SW_HIDE);
  user::unlinkFromParent(*w);
  w->parent = newParent;
  p->children.insert(p->children.begin(), child);
  if (visible) ShowWindow(child, SW_SHOWNA);
  return old;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  // Stops at the first window without WS_CHILD, so an ordinary top-level window does not count as
  // a child of the desktop, nor does any window count as its own child.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = user::findWindow(w->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return (w->style & WS_CHILD) ? 0 : w->owner;
  Window* parent = user::findWindow(w->parent);
  if (!parent) return 0;
  const auto& sib = parent->children;
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    // "Next" is the window further back, "previous" the one further forward; at either end the
    // answer is 0.
    case GW_HWNDNEXT: return it == sib.end() || it + 1 == sib.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == sib.begin() || it == sib.end() ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

namespace {

// The handles first, so that windows created or destroyed by the callback do no harm.
BOOL enumerate(std::vector<HWND> list, WNDENUMPROC proc, LPARAM lp) {
  for (HWND h : list) {
    // Windows destroyed by an earlier callback are skipped. A callback that returns zero ends the
    // walk, and the caller gets FALSE.
    if (IsWindow(h) && !proc(h, lp)) return FALSE;
  }
  return TRUE;
}

// Each window comes before its own descendants: A with children a1 and a2, followed by B, gives A,
// a1, a2, B.
void collectDescendants(const Window& w, std::vector<HWND>& out) {
  for (HWND h : w.children) {
    out.push_back(h);
    if (Window* c = user::findWindow(h)) collectDescendants(*c, out);
  }
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp) {
  if (!proc) return FALSE;
  return enumerate(user::desktopWindow().children, proc, lp);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  Window* w = user::findWindow(parent);
  if (!w || !proc) return FALSE;
  std::vector<HWND> all;
  collectDescendants(*w, all);
  return enumerate(all, proc, lp);
}

HWND FindWindow(const char* className, const char* title) {
  // Values up to 0xFFFF are class atoms, not pointers, and must not be read as text.
  if (className && reinterpret_cast<std::uintptr_t>(className) > 0xFFFF &&
      text::equalsIgnoreCase(className, user::kScreenSaverClass))
    user::followHostSaver();
  for (HWND h : user::desktopWindow().children) {
    Window* w = user::findWindow(h);
    if (!w) continue;
    if (className && !user::classNamed(*w->cls, className)) continue;
    // The title must match exactly, including case; a null class or title matches everything.
    if (title && w->text != title) continue;
    return h;
  }
  return 0;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* w = user::findWindow(parent);
  if (!w) return 0;
  for (HWND h : w->children) {
    Window* c = user::findWindow(h);
    // Only the low 16 bits of `id` count, so -1 looks for 65535. Grandchildren are not searched.
    if (c && c->id == static_cast<WORD>(id)) return h;
  }
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  return w && (w->style & WS_CHILD) ? w->id : 0;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before; a call that changes nothing sends no message.
// Children keep their own WS_DISABLED bits.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = user::findWindow(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = w->style & WS_DISABLED;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    // Sent while the window is still enabled, so that it can end a mode such as a drag; the
    // handler may destroy it, hence the new lookup.
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = user::findWindow(hwnd))) return FALSE;
    w->style |= WS_DISABLED;
    State& s = State::get();
    // Focus is also taken from a descendant, which would otherwise go on receiving keys inside a
    // disabled window.
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(0);
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

namespace user {

// The window under a screen point: hidden windows are passed over; a disabled child leaves
// the point to its parent, a disabled top-level window is found itself.
HWND windowAt(POINT p) {
  for (HWND h : desktopWindow().children) {
    Window* w = findWindow(h);
    if (!w || !(w->style & WS_VISIBLE) || !rectContains(windowRectOnScreen(*w), p)) continue;
    if (w->style & WS_DISABLED) return h;
    HWND found = h;
    for (;;) {
      Window* cur = findWindow(found);
      // An icon has no client area to descend into, and a point on the frame or caption belongs to
      // the window found so far.
      if (!cur || (cur->style & WS_MINIMIZE) || !rectContains(clientRectOnScreen(*cur), p)) break;
      HWND next = 0;
      for (HWND c : cur->children) {
        Window* cw = findWindow(c);
        if (cw && (cw->style & WS_VISIBLE) && rectContains(windowRectOnScreen(*cw), p)) {
          if (!(cw->style & WS_DISABLED)) next = c;
          // The frontmost visible child under the point decides, even when disabled: siblings
          // behind it are not tried and the parent is the answer.
          break;
        }
      }
      if (!next) break;
      found = next;
    }
    return found;
  }
  return State::get().desktop;
}

}  // namespace user

HWND WindowFromPoint(POINT p) { return user::windowAt(p); }

// `p` is in the parent's client coordinates. Outside the client area the result is 0, over no
// child it is the parent itself, and only direct children are tried.
HWND ChildWindowFromPoint(HWND parent, POINT p) {
  Window* w = user::findWindow(parent);
  if (!w) return 0;
  RECT client;
  GetClientRect(parent, &client);
  if (!user::rectContains(client, p)) return 0;
  POINT screen = p;
  ClientToScreen(parent, &screen);
  // Hidden and disabled children count.
  for (HWND c : w->children) {
    Window* cw = user::findWindow(c);
    if (cw && user::rectContains(user::windowRectOnScreen(*cw), screen)) return c;
  }
  return parent;
}
