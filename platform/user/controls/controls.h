// The standard controls of the window system.
#pragma once

#include "platform/user/controls/button.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/edit.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/static_control.h"

namespace user {

// Registers "BUTTON", "LISTBOX", "EDIT", "STATIC", "COMBOBOX" and the classes of
// the menus and message boxes as global classes, and installs the menu hooks.
// Safe to call again (after user::resetSystem, for instance).
void registerStandardClasses();

}  // namespace user
