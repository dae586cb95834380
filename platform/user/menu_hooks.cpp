/*
 * Keeps the menu callbacks in State; setting them replaces the whole set.
 */
#include "platform/user/menu_hooks.h"

#include "platform/user/user_state.h"

namespace user {

void setMenuHooks(const MenuHooks& hooks) { State::get().menuHooks = hooks; }

const MenuHooks& menuHooks() { return State::get().menuHooks; }

}  // namespace user
