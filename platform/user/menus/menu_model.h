// The menu objects behind HMENU handles, and the queries the menu bar, the
// pop-ups, the forms run time and the robot share.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/win16.h"

namespace user {

struct MenuItem {
  UINT flags = 0;  // MF_ state and kind bits as given, without MF_BYPOSITION
  UINT id = 0;     // command; 0 for a separator or a pop-up
  HMENU popup = 0;
  std::string text;
  bool hidden = false;  // kept in the menu, never shown nor chosen

  bool isSeparator() const;
  bool isPopup() const { return popup != 0; }
  bool isInactive() const;  // greyed or disabled
};

struct Menu {
  bool isPopup = false;
  std::vector<MenuItem> items;
};

struct MenuItemRef {
  HMENU menu = 0;
  Menu* owner = nullptr;
  int index = -1;
  MenuItem& item() const { return owner->items[static_cast<std::size_t>(index)]; }
};

class MenuTable {
 public:
  static MenuTable& system();
  // Forgets every menu and every window's system menu.
  void reset();

  HMENU create(bool popup);
  Menu* find(HMENU menu) const { return menus_.find(menu); }
  // Destroys the menu and its pop-ups.
  void destroy(HMENU menu);

  HMENU systemMenuOf(HWND hwnd) const;
  void setSystemMenu(HWND hwnd, HMENU menu);
  // The system menus that windows no longer alive held are destroyed.
  void forgetWindow(HWND hwnd);

 private:
  base::HandleTable<Menu> menus_;
  std::map<HWND, HMENU> systemMenus_;
};

// MF_BYPOSITION: the item at that position of `menu`; otherwise the item with that
// command, searched in `menu` and then depth-first in its pop-ups.
std::optional<MenuItemRef> findMenuItem(HMENU menu, UINT item, UINT flags);

// Hides or shows an item without taking it out of the menu (the forms run time's
// Visible property): it keeps its position and state, and is neither drawn nor chosen.
BOOL setMenuItemHidden(HMENU menu, UINT item, UINT flags, bool hidden);

// A caption taken apart for drawing and for access keys.
struct MenuCaption {
  std::string body;                     // the caption proper, "&" markers kept
  std::string label;                    // without "&" markers and without the shortcut
  std::vector<std::size_t> underlined;  // byte offsets in `label` of the marked characters
  std::string shortcut;                 // the text after "\t"
  bool rightJustified = false;          // began with "\b"
};
MenuCaption parseMenuCaption(std::string_view text);
// True when a marked character of the caption is `ch` (ASCII case ignored).
bool hasAccessKey(const MenuCaption& caption, unsigned char ch);
// The caption as the robot compares it: "&" markers removed, the shortcut and a leading "\b" kept off.
std::string plainCaption(std::string_view text);

// The command whose caption's shortcut text is `shortcut` ("Ctrl+W", ASCII case ignored),
// searched through the menu and its pop-ups; hidden items count. 0 when none.
UINT findCommandByShortcut(HMENU menu, std::string_view shortcut);

}  // namespace user
