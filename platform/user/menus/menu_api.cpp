// The menu calls of the API over the menu table.
#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"

using user::MenuItem;
using user::MenuTable;

namespace {

// Only these bits describe an item. MF_BYPOSITION tells how to find one and MF_HILITE is set by
// HiliteMenuItem alone, so both are masked out, and an item rewritten by ModifyMenu loses its
// highlight.
constexpr UINT kStoredFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                              MF_MENUBARBREAK | MF_HELP | MF_BITMAP | MF_OWNERDRAW;

MenuItem makeItem(UINT flags, UINT idOrPopup, const char* text) {
  MenuItem item;
  item.flags = flags & kStoredFlags;
  // A separator returns before id, pop-up and text are set, so whatever the caller passed for them
  // is ignored.
  if (flags & MF_SEPARATOR) return item;
  if (flags & MF_POPUP) item.popup = static_cast<HMENU>(idOrPopup);
  else item.id = idOrPopup;
  // With MF_BITMAP or MF_OWNERDRAW the argument is a handle or the program's own data rather than
  // a string, so it must not be read as text.
  if (text && !(flags & (MF_BITMAP | MF_OWNERDRAW))) item.text = text;
  return item;
}

// A negative index, or one past the end, appends. Both handles are checked before the list is
// touched, so a failed call leaves the menu as it was.
BOOL insertAt(HMENU handle, int index, UINT flags, UINT idOrPopup, const char* text) {
  user::Menu* menu = MenuTable::system().find(handle);
  if (!menu) return FALSE;
  if ((flags & MF_POPUP) && !MenuTable::system().find(static_cast<HMENU>(idOrPopup))) return FALSE;
  if (index < 0 || index > static_cast<int>(menu->items.size())) index = static_cast<int>(menu->items.size());
  menu->items.insert(menu->items.begin() + index, makeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL removeItem(HMENU menu, UINT item, UINT flags, bool destroyPopup) {
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return FALSE;
  // The handle is copied first: after the erase, `ref` names the next item or the end of the list.
  HMENU popup = ref->item().popup;
  ref->owner->items.erase(ref->owner->items.begin() + ref->index);
  if (destroyPopup && popup) MenuTable::system().destroy(popup);
  return TRUE;
}

}  // namespace

HMENU CreateMenu() { return MenuTable::system().create(false); }
HMENU CreatePopupMenu() { return MenuTable::system().create(true); }

BOOL DestroyMenu(HMENU menu) {
  if (!MenuTable::system().find(menu)) return FALSE;
  MenuTable::system().destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return MenuTable::system().find(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text) {
  return insertAt(menu, -1, flags, idOrPopup, text);
}

BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT idOrPopup, const char* text) {
  // By position, -1 or a position past the last item appends.
  if ((flags & MF_BYPOSITION) && (item == 0xFFFF || static_cast<int>(item) >= GetMenuItemCount(menu)))
    return insertAt(menu, -1, flags, idOrPopup, text);
  // By command the search goes down into pop-ups, so the new item goes into `ref->menu`, the menu
  // that holds the match, which may not be `menu`.
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return FALSE;
  return insertAt(ref->menu, ref->index, flags, idOrPopup, text);
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT idOrPopup, const char* text) {
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return FALSE;
  // The item is rebuilt from nothing, so the hidden mark has to be carried over by hand. Check and
  // gray states are not: they come from `flags`, and a checked item modified without MF_CHECKED
  // ends up unchecked.
  bool hidden = ref->item().hidden;
  ref->item() = makeItem(flags, idOrPopup, text);
  ref->item().hidden = hidden;
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return removeItem(menu, item, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return removeItem(menu, item, flags, false); }

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return -1;
  UINT& f = ref->item().flags;
  int previous = f & MF_CHECKED;
  // MF_UNCHECKED is 0, so the check is cleared whenever MF_CHECKED is absent from `flags`.
  f = static_cast<UINT>((f & ~MF_CHECKED) | (flags & MF_CHECKED));
  return previous;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return -1;
  UINT& f = ref->item().flags;
  int previous = f & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together. On a grayed item (1), a call with MF_DISABLED (2) returns 1
  // and leaves 2; MF_ENABLED is 0 and clears both.
  f = static_cast<UINT>((f & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED)));
  return previous;
}

BOOL HiliteMenuItem(HWND, HMENU menu, UINT item, UINT flags) {
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return FALSE;
  UINT& f = ref->item().flags;
  f = static_cast<UINT>((f & ~MF_HILITE) | (flags & MF_HILITE));
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  user::Menu* m = MenuTable::system().find(menu);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return 0;
  return m->items[static_cast<std::size_t>(pos)].popup;
}

int GetMenuItemCount(HMENU menu) {
  user::Menu* m = MenuTable::system().find(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  user::Menu* m = MenuTable::system().find(menu);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return 0xFFFF;
  const MenuItem& item = m->items[static_cast<std::size_t>(pos)];
  return item.isPopup() ? 0xFFFF : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  auto ref = user::findMenuItem(menu, item, flags);
  if (!ref) return 0xFFFF;
  const MenuItem& it = ref->item();
  if (!it.isPopup()) return it.flags;
  int count = GetMenuItemCount(it.popup);
  // Only the low byte of the flags is kept, because the count takes the high one: a grayed pop-up
  // of 3 items gives 0x0300 | 0x01 | 0x10 = 0x0311. The clamp turns the -1 of a pop-up that no
  // longer exists into 0.
  return static_cast<UINT>((std::max(count, 0) << 8) | (it.flags & 0xFF) | MF_POPUP);
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
  auto ref = user::findMenuItem(menu, item, flags);
  // Emptied before the lookup is checked, so a caller that ignores the result still reads a valid
  // string.
  if (buffer && maxCount > 0) buffer[0] = 0;
  if (!ref) return 0;
  const std::string& textOfItem = ref->item().text;
  if (!buffer || maxCount <= 0) return static_cast<int>(textOfItem.size());
  // One byte is kept back for the terminator, which the copy of size() + 1 brings along: a
  // maxCount of 5 yields at most 4 bytes of text. The result is the shortened length, whereas a
  // call without a buffer gets the full one.
  std::string cut = text::cutToBytes(textOfItem, static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, cut.c_str(), cut.size() + 1);
  return static_cast<int>(cut.size());
}
