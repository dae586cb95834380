// How the menus reach the window core (its menu hooks), the keyboard
// shortcuts of menu items, and choosing an item by its captions for the robot.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win16.h"

namespace user {

// Installs the menu hooks into the window core; done by registerStandardClasses.
void installMenuHooks();

// The shortcut text a key stands for with the modifiers now held ("Ctrl+W",
// "F1", "Shift+Del"); empty for keys that are never shortcuts.
std::string shortcutText(WORD virtualKey, bool ctrl, bool shift, bool alt);

// Runs the menu item of `hwnd`'s menu bar whose shortcut text matches the key:
// WM_INITMENU and WM_INITMENUPOPUP first, so the owner can set its states, then
// WM_COMMAND (lParam high word 1) if the item is enabled. True when an item matched.
bool runShortcut(HWND hwnd, WORD virtualKey, bool ctrl, bool shift, bool alt);

// As a person choosing it: WM_INITMENU, WM_INITMENUPOPUP for every pop-up on
// the way, WM_MENUSELECT, then WM_COMMAND posted when the item is enabled.
// `path` is captions without "&", "/" between levels. False when there is no
// such visible item or it is disabled.
bool chooseMenuItem(HWND hwnd, std::string_view path);
// The same for an item of the system menu (WM_SYSCOMMAND).
bool chooseSystemMenuItem(HWND hwnd, std::string_view caption);

}  // namespace user
