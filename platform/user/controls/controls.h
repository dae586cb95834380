// The standard controls of the window system.
#pragma once

#include "platform/user/controls/button.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/edit.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/windows/window.h"

namespace user {

// Registers "BUTTON", "LISTBOX", "EDIT", "STATIC", "COMBOBOX" and the classes of
// the menus and message boxes as global classes, and installs the menu hooks.
// Safe to call again (after user::resetSystem, for instance).
void registerStandardClasses();

// Registers a global class of the system with the arrow cursor, unless one of
// that name exists; `background` is a COLOR_* index, or -1 for a class that
// paints all of itself.
void registerControlClass(const char* name, WNDPROC proc, UINT style, int background);

}  // namespace user
