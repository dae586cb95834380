// The menu loop: a modal loop on the program's queue that takes the mouse and
// the keyboard while a menu bar or a pop-up menu is active, then posts the
// chosen command (WM_COMMAND, or WM_SYSCOMMAND from the system menu).
#pragma once

#include <functional>

#include "platform/base/win16.h"

namespace user {

// Enters the menu bar of `owner`: by the keyboard (`accessKey` 0: the first
// item highlighted, no pop-up; a character: that item's pop-up open), or by the
// mouse at `screenPoint` on the bar.
void trackMenuBar(HWND owner, bool byMouse, POINT screenPoint, unsigned char accessKey);
// Opens the system menu of `owner` under its system-menu box (or its icon).
void trackSystemMenu(HWND owner, bool byMouse);
// A pop-up at a screen point; commands go to `owner` as WM_COMMAND.
void trackPopup(HWND owner, HMENU menu, POINT screenPoint);

// The bar item highlighted while `owner`'s menu loop runs, -1 otherwise.
int highlightedBarItem(HWND owner);
// True while a menu loop runs.
bool inMenuLoop();

// F1 pressed while an item is highlighted: the menu closes and the handler is
// called with the owner, the item's command (or pop-up handle) and its flags
// as WM_MENUSELECT carried them. The forms run time opens the item's help there.
using MenuHelpHandler = std::function<void(HWND owner, UINT item, UINT flags)>;
void setMenuHelpHandler(MenuHelpHandler handler);

}  // namespace user
