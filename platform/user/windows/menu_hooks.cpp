#include "platform/user/windows/menu_hooks.h"

namespace user {

namespace {

// Installed once by the menus module; outlives resets of the window system.
MenuHooks& installed() {
  static MenuHooks hooks;
  return hooks;
}

}  // namespace

void setMenuHooks(const MenuHooks& hooks) { installed() = hooks; }

const MenuHooks& menuHooks() { return installed(); }

}  // namespace user
