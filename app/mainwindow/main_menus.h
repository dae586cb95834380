// The menu tree of the main window.
#pragma once

#include <vector>

#include "forms/menu.h"

namespace app {

// Help topic of every menu item that has one.
inline constexpr int MenuHelpContext = 5000;

std::vector<forms::MenuSpec> MainMenuTable();

}  // namespace app
