/*
 * Keeps the menus in one table and finds items and captions in it. Menus refer to their pop-ups by
 * handle, so each step down is a fresh lookup and a destroyed pop-up is simply not found. A
 * MenuItemRef, by contrast, holds a plain pointer to its menu and must not be kept once that menu
 * may be destroyed or its items change.
 */
#include "platform/user/menus/menu_model.h"

#include "platform/text/cp932.h"
#include "platform/user/menus/menu.h"
#include <cctype>

namespace user {

// An item with no command, pop-up or text counts as a separator even without the flag.
bool MenuItem::isSeparator() const { return (flags & MF_SEPARATOR) != 0 || (popup == 0 && id == 0 && text.empty()); }
bool MenuItem::isInactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }

MenuTable& MenuTable::system() {
  static MenuTable table;
  return table;
}

void MenuTable::reset() {
  menus_.clear();
  systemMenus_.clear();
}

HMENU MenuTable::create(bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->isPopup = popup;
  return menus_.add(std::move(menu));
}

void MenuTable::destroy(HMENU handle) {
  // The menu leaves the table before its pop-ups are visited, so menus that contain each other
  // cannot recurse forever: the second visit finds nothing.
  auto menu = menus_.remove(handle);
  if (!menu) return;
  for (const MenuItem& item : menu->items)
    if (item.popup) destroy(item.popup);
}

HMENU MenuTable::systemMenuOf(HWND hwnd) const {
  auto it = systemMenus_.find(hwnd);
  return it == systemMenus_.end() ? 0 : it->second;
}

void MenuTable::setSystemMenu(HWND hwnd, HMENU menu) {
  // Only the link is changed; the menu it pointed to before is not destroyed.
  if (menu) systemMenus_[hwnd] = menu;
  else systemMenus_.erase(hwnd);
}

void MenuTable::forgetWindow(HWND hwnd) {
  auto it = systemMenus_.find(hwnd);
  if (it == systemMenus_.end()) return;
  destroy(it->second);
  systemMenus_.erase(it);
}

namespace {

std::optional<MenuItemRef> findByCommand(HMENU handle, UINT id, int depth) {
  Menu* menu = MenuTable::system().find(handle);
  // The depth limit ends the search when pop-ups contain each other.
  if (!menu || depth > 16) return std::nullopt;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    // Commands of this menu are tried before any pop-up is entered, so a direct match wins over a
    // nested one. A pop-up item itself can be named by its handle.
    if (!item.isPopup() && !item.isSeparator() && item.id == id) return MenuItemRef{handle, menu, static_cast<int>(i)};
  }
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (item.isPopup()) {
      if (item.popup == id) return MenuItemRef{handle, menu, static_cast<int>(i)};
      if (auto found = findByCommand(item.popup, id, depth + 1)) return found;
    }
  }
  // A separator can only be named by command 0 directly in this menu.
  for (std::size_t i = 0; i < menu->items.size(); ++i)
    if (id == 0 && menu->items[i].isSeparator()) return MenuItemRef{handle, menu, static_cast<int>(i)};
  return std::nullopt;
}

}  // namespace

std::optional<MenuItemRef> findMenuItem(HMENU handle, UINT item, UINT flags) {
  Menu* menu = MenuTable::system().find(handle);
  if (!menu) return std::nullopt;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return std::nullopt;
    return MenuItemRef{handle, menu, static_cast<int>(item)};
  }
  return findByCommand(handle, item, 0);
}

BOOL setMenuItemHidden(HMENU menu, UINT item, UINT flags, bool hidden) {
  auto ref = findMenuItem(menu, item, flags);
  if (!ref) return FALSE;
  ref->item().hidden = hidden;
  return TRUE;
}

// "\b&Save\tCtrl+S" gives rightJustified, body "&Save", shortcut "Ctrl+S", label "Save" and
// underlined {0}. The positions in `underlined` are byte offsets into the label, not the body.
MenuCaption parseMenuCaption(std::string_view text) {
  MenuCaption caption;
  std::size_t pos = 0;
  if (!text.empty() && text[0] == '\b') {
    caption.rightJustified = true;
    pos = 1;
  }
  std::size_t tab = text::findChar(text, '\t', pos);
  std::string_view body = text.substr(pos, tab == text::npos ? text::npos : tab - pos);
  if (tab != text::npos) caption.shortcut = std::string(text.substr(tab + 1));
  caption.body = std::string(body);
  for (std::size_t i = 0; i < body.size();) {
    std::size_t len = text::charLength(body, i);
    // "&&" stands for one ampersand, so "R&&D" becomes "R&D". An ampersand at the very end marks
    // nothing and stays in the label.
    if (len == 1 && body[i] == '&' && i + 1 < body.size()) {
      if (body[i + 1] == '&') {
        caption.label += '&';
        i += 2;
        continue;
      }
      caption.underlined.push_back(caption.label.size());
      i += 1;
      continue;
    }
    caption.label.append(body.substr(i, len));
    i += len;
  }
  return caption;
}

bool hasAccessKey(const MenuCaption& caption, unsigned char ch) {
  for (std::size_t at : caption.underlined) {
    if (at >= caption.label.size()) continue;
    if (text::charLength(caption.label, at) != 1) continue;
    unsigned char c = static_cast<unsigned char>(caption.label[at]);
    // Case is ignored for ASCII only; other CP932 bytes must match exactly.
    if (c == ch || (c < 0x80 && ch < 0x80 && std::tolower(c) == std::tolower(ch))) return true;
  }
  return false;
}

std::string plainCaption(std::string_view text) { return parseMenuCaption(text).label; }

// Goes through the items in order, entering each pop-up as it comes, and the first match wins,
// even if inactive or hidden. `shortcut` must not be empty, or it would match the first command
// without a shortcut; runShortcut checks this beforehand.
UINT findCommandByShortcut(HMENU handle, std::string_view shortcut) {
  Menu* menu = MenuTable::system().find(handle);
  if (!menu) return 0;
  for (const MenuItem& item : menu->items) {
    if (item.isPopup()) {
      if (UINT id = findCommandByShortcut(item.popup, shortcut)) return id;
    } else if (!item.isSeparator() && text::equalsIgnoreCase(parseMenuCaption(item.text).shortcut, shortcut)) {
      return item.id;
    }
  }
  return 0;
}

}  // namespace user
