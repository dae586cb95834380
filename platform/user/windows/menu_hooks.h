// The menus module plugs into the window core here at start-up, so the core never links
// against it. Every hook may be left empty: the core then behaves as if windows had no menus.
#pragma once

#include "platform/base/win16.h"

namespace user {

struct MenuHooks {
  // Height in pixels of `menu` laid out as the menu bar of `hwnd`, `width` pixels wide
  // (the bar may wrap onto several lines). 0 when the window has no menu bar.
  int (*menuBarHeight)(HWND hwnd, HMENU menu, int width) = nullptr;
  // Draws the menu bar into `hdc` (a window DC of `hwnd`) within `bar`, window coordinates.
  void (*paintMenuBar)(HWND hwnd, HMENU menu, HDC hdc, const RECT& bar) = nullptr;
  // WM_SYSCOMMAND SC_MOUSEMENU / SC_KEYMENU reached DefWindowProc. For the mouse, `screenPoint`
  // is where the button went down and `hitTest` is HTMENU or HTSYSMENU; for the keyboard,
  // `key` is the character typed with Alt (' ' opens the system menu, 0 a plain Alt or F10)
  // and hitTest is 0. Runs the menu's own modal loop through user::pumpUntil and posts
  // WM_COMMAND / WM_SYSCOMMAND for the chosen item.
  void (*trackMenu)(HWND hwnd, LRESULT hitTest, POINT screenPoint, WORD key) = nullptr;
  // Offered every WM_KEYDOWN / WM_SYSKEYDOWN before DispatchMessage delivers it: returns true
  // when it ran a menu shortcut of the active window (Ctrl+letter, F1...), which eats the key.
  bool (*translateShortcut)(HWND activeWindow, WORD virtualKey, bool alt) = nullptr;
  // The window is being destroyed: frees its menu bar and its system menu.
  void (*windowDestroyed)(HWND hwnd, HMENU menuBar) = nullptr;
  // The window system is being reset: forgets every menu.
  void (*systemReset)() = nullptr;
};

// Installs the hooks (replacing any set before).
void setMenuHooks(const MenuHooks& hooks);
const MenuHooks& menuHooks();

}  // namespace user
