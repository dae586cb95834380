// How the menus reach the window core (its menu hooks), and the keyboard
// shortcuts of menu items.
#pragma once

#include <string>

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

}  // namespace user
