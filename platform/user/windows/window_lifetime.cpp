/*
 * Creates and destroys windows, and sets up the desktop they hang from. CreateWindowEx enters a
 * window in State and in its parent's child list before sending the first message, so its
 * procedure can use the handle at once. DestroyWindow destroys owned windows first, hides the
 * window and then takes down its subtree through destroyTree. Messages sent on the way can run
 * code that destroys the window, so it must be looked up again by handle before a pointer to it is
 * used.
 */
#include <algorithm>

#include "platform/gdi/screen.h"
#include "platform/user/desktop/desktop_window.h"
#include "platform/user/desktop/monitors.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

namespace user {

void createDesktop(State& s) {
  auto cls = std::make_shared<WindowClass>();
  cls->atom = 0x8001;
  cls->name = "#32769";
  cls->wc.lpfnWndProc = desktopWindowProc;
  // A class brush can be a system colour index plus one, which keeps index 0 apart from no brush.
  cls->wc.hbrBackground = COLOR_BACKGROUND + 1;
  cls->wc.lpszClassName = cls->name.c_str();
  auto w = std::make_unique<Window>();
  w->cls = cls;
  w->proc = desktopWindowProc;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  const gdi::Surface& screen = gdi::Screen::system().surface();
  w->rect = makeRect(0, 0, screen.width, screen.height);
  w->normalRect = w->rect;
  // Moving the unique_ptr does not move the window itself, so this pointer stays good after the
  // window is added and its handle can be filled in.
  Window* raw = w.get();
  s.desktop = s.windows.add(std::move(w));
  raw->handle = s.desktop;
  // The whole desktop starts out as needing paint and erasing.
  raw->update = gdi::Region(raw->rect);
  raw->eraseNeeded = true;
  s.cursorHandle = systemCursor(reinterpret_cast<const char*>(std::uintptr_t{32512}));
  cls->wc.hCursor = s.cursorHandle;
}

namespace {

void destroyTree(HWND h) {
  State& s = State::get();
  Window* w = findWindow(h);
  if (!w) return;
  // Set before the first message, so that a DestroyWindow call from a handler returns FALSE
  // instead of starting a second teardown.
  w->destroying = true;
  SendMessage(h, WM_DESTROY, 0, 0);
  if (!(w = findWindow(h))) return;
  // Destroying a child changes its parent's list, so the loop runs over a copy. Children go after
  // the parent's WM_DESTROY and before its WM_NCDESTROY.
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) destroyTree(c);
  killTimersOf(h);
  // State must not keep the handle of a window that is going away, or input could still be
  // directed to it.
  if (s.capture == h) s.capture = 0;
  if (s.focus == h) s.focus = 0;
  if (s.active == h) s.active = 0;
  if (s.lastMouseWindow == h) s.lastMouseWindow = 0;
  if (menuHooks().windowDestroyed && (w = findWindow(h)))
    menuHooks().windowDestroyed(h, (w->style & WS_CHILD) ? 0 : w->menu);
  SendMessage(h, WM_NCDESTROY, 0, 0);
  if ((w = findWindow(h))) {
    unlinkFromParent(*w);
    // Windows it owned that outlived it have no owner now.
    s.windows.forEach([&](HWND, Window& o) {
      if (o.owner == h) o.owner = 0;
    });
    s.windows.remove(h);
  }
}

}  // namespace

}  // namespace user

using user::State;
using user::Window;

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int w, int h,
                    HWND parent, HMENU menu, HINSTANCE inst, void* param) {
  State& s = State::get();
  auto cls = user::findClass(className, inst);
  if (!cls) return 0;
  bool child = style & WS_CHILD;
  Window* parentWindow = user::findWindow(parent);
  if (child && !parentWindow) return 0;
  if (parent && !parentWindow) return 0;

  auto win = std::make_unique<Window>();
  win->cls = cls;
  win->proc = cls->wc.lpfnWndProc;
  // Visible, minimised and maximised are held back here and applied at the end through their own
  // calls, once the creation messages have been handled. The CREATESTRUCT still carries the style
  // as requested.
  win->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  // Overlapped windows always have a caption.
  if (!child && !(style & WS_POPUP)) win->style |= WS_CAPTION;
  win->exStyle = exStyle;
  win->instance = inst;
  if (child) {
    win->parent = parent;
    win->id = menu;
  } else {
    win->parent = s.desktop;
    // An owner is always a top-level window, so a child given as parent is replaced by the one it
    // sits in. The desktop counts as no owner.
    win->owner = parent ? user::topLevelOf(parent) : 0;
    if (parent == s.desktop) win->owner = 0;
    win->menu = menu;
  }
  win->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);

  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  bool overlapped = !child && !(style & WS_POPUP);
  // A default x decides y as well, and a default width decides the height, so the value passed for
  // the other is ignored. With a caption of 20 and a frame of 4, overlapped windows step by 24
  // from 0 to 168, then start at 0 again.
  if (x == CW_USEDEFAULT) {
    if (overlapped) {
      int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
      x = y = (s.cascade++ % 8) * step;
    } else {
      x = y = 0;
    }
  }
  if (w == CW_USEDEFAULT) {
    if (overlapped) {
      w = screenW * 3 / 4;
      h = screenH * 3 / 4;
    } else {
      w = h = 0;
    }
  }
  win->rect = user::makeRect(x, y, x + std::max(0, w), y + std::max(0, h));
  win->normalRect = win->rect;

  Window* raw = win.get();
  HWND hwnd = s.windows.add(std::move(win));
  // HWND_TOPMOST and HWND_NOTOPMOST are never windows.
  while (hwnd == HWND_TOPMOST || hwnd == HWND_NOTOPMOST) hwnd = s.windows.add(s.windows.remove(hwnd));
  if (!hwnd) return 0;
  raw->handle = hwnd;
  Window* container = user::findWindow(raw->parent);
  if (child) {
    container->children.push_back(hwnd);  // new children go behind their siblings
  } else {
    container->children.insert(container->children.begin(), hwnd);
    user::placeInZOrder(hwnd, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
  }

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = user::rectWidth(raw->rect);
  cs.cy = user::rectHeight(raw->rect);
  cs.x = raw->rect.left;
  cs.y = raw->rect.top;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = title;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // Refusing WM_NCCREATE goes straight to the teardown, while -1 from WM_CREATE goes through
    // DestroyWindow with its parent notice, owned windows and hiding.
    user::destroyTree(hwnd);
    return 0;
  }
  if (!IsWindow(hwnd)) return 0;
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (!(raw = user::findWindow(hwnd))) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  if (!(raw = user::findWindow(hwnd))) return 0;
  {
    POINT o = user::clientOrigin(*raw);
    // A child is told its position relative to the parent's client area: placed at 10, 20 with a
    // border of 1, it gets 11, 21. Other windows get screen coordinates.
    if (child) ScreenToClient(raw->parent, &o);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
  }
  if (child && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
    SendMessage(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(hwnd, static_cast<WORD>(menu)));
  }
  if (!IsWindow(hwnd)) return 0;
  // For a child these two bits have no effect, and minimising wins when both are set.
  if (!child && (style & WS_MINIMIZE)) {
    user::minimizeWindow(hwnd);
  } else if (!child && (style & WS_MAXIMIZE)) {
    user::maximizeWindow(hwnd);
  }
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : 0;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int w, int h, HWND parent,
                  HMENU menu, HINSTANCE inst, void* param) {
  return CreateWindowEx(0, className, title, style, x, y, w, h, parent, menu, inst, param);
}

BOOL DestroyWindow(HWND hwnd) {
  State& s = State::get();
  Window* w = user::findWindow(hwnd);
  if (!w || hwnd == s.desktop || w->destroying) return FALSE;
  bool child = w->style & WS_CHILD;
  if (child && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    SendMessage(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(hwnd, w->id));
    // A window that has gone during a message counts as destroyed, so the early exits from here on
    // return TRUE.
    if (!(w = user::findWindow(hwnd))) return TRUE;
  }
  // Windows it owns go first.
  std::vector<HWND> owned;
  // The handles are collected first, because destroying windows inside forEach would change the
  // table being walked. One that has gone by its turn is simply refused by DestroyWindow.
  s.windows.forEach([&](HWND h, const Window& o) {
    if (o.owner == hwnd) owned.push_back(h);
  });
  for (HWND h : owned) DestroyWindow(h);
  if (!(w = user::findWindow(hwnd))) return TRUE;
  if (w->style & WS_VISIBLE) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!user::findWindow(hwnd)) return TRUE;
  user::dropInputFrom(hwnd);
  // Noted before the teardown, since destroyTree clears s.active and the question could not be
  // answered afterwards.
  bool wasActive = s.active == hwnd;
  user::destroyTree(hwnd);
  if (wasActive) user::activateAnotherThan(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return user::findWindow(hwnd) ? TRUE : FALSE; }

namespace user {

void resetSystem() {
  // State is reset before the rest, so that later steps do not work on the old windows and
  // classes.
  State::reset();
  if (auto reset = menuHooks().systemReset) reset();
  resetSystemColors();
  resetDesktop();
  resetMonitors();
}

}  // namespace user
