// Choosing menu items by their captions.
#include "platform/robot/robot.h"
#include "platform/text/cp932.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace robot {

namespace {

std::string captionAt(HMENU menu, int pos) {
  // Holds 255 bytes and the terminating zero; a longer caption is cut there and will not match its
  // full text.
  char buffer[256] = {};
  int n = GetMenuString(menu, static_cast<UINT>(pos), buffer, sizeof buffer, MF_BYPOSITION);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

bool isHidden(HMENU menu, int pos) {
  const user::Menu* m = user::MenuTable::system().find(menu);
  // An unknown menu or a position past the end counts as not hidden.
  return m && pos < static_cast<int>(m->items.size()) && m->items[static_cast<std::size_t>(pos)].hidden;
}

bool isSeparator(HMENU menu, int pos) {
  // A pop-up with eight items has 8 in the high byte, which is 0x0800, the very value of
  // MF_SEPARATOR. MF_POPUP must therefore be tested as well.
  UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
  // A pop-up's state holds its item count in the high byte, where a separator's flag would be.
  return !(state & MF_POPUP) && (state & MF_SEPARATOR);
}

// The shown item captioned `caption`; Failure naming the captions there are.
int positionOf(HMENU menu, std::string_view caption) {
  // Gathers the captions passed on the way, for the failure message only.
  std::string shown;
  int count = GetMenuItemCount(menu);
  for (int pos = 0; pos < count; ++pos) {
    // Skipped items still advance pos, so the result is the menu's real position, as the
    // by-position calls need it.
    if (isHidden(menu, pos) || isSeparator(menu, pos)) continue;
    std::string plain = user::plainCaption(captionAt(menu, pos));
    if (plain == caption) return pos;
    shown += (shown.empty() ? "\"" : ", \"") + text::toUtf8(plain) + "\"";
  }
  throw Failure("no menu item \"" + text::toUtf8(caption) + "\" (there are " + (shown.empty() ? "none" : shown) + ")");
}

void requireEnabled(HMENU menu, int pos, std::string_view caption) {
  // These two flags lie in the low byte, so a pop-up's item count in the high byte does not
  // disturb the test.
  if (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
    throw Failure("menu item \"" + text::toUtf8(caption) + "\" is disabled");
}

std::vector<std::string> splitPath(std::string_view path) {
  // The result has at least one part: "File/Open" gives two, an empty path gives one empty part.
  // chooseMenu relies on this to reach its last level.
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    std::size_t slash = text::findChar(path, '/', from);
    parts.emplace_back(path.substr(from, slash == text::npos ? text::npos : slash - from));
    if (slash == text::npos) return parts;
    from = slash + 1;
  }
}

}  // namespace

void chooseMenu(HWND hwnd, std::string_view path) {
  HMENU menu = GetMenu(hwnd);
  if (!menu) throw Failure("the window \"" + text::toUtf8(windowText(hwnd)) + "\" has no menu bar");
  // Sent, not posted, and before the first lookup: programs add, rename or enable items while
  // handling it.
  SendMessage(hwnd, WM_INITMENU, menu, 0);
  std::vector<std::string> parts = splitPath(path);
  for (std::size_t level = 0; level < parts.size(); ++level) {
    int pos = positionOf(menu, parts[level]);
    requireEnabled(menu, pos, parts[level]);
    // Zero for a plain command. In "File/Open" the first part must have a pop-up and the last must
    // not.
    HMENU popup = GetSubMenu(menu, pos);
    if (level + 1 == parts.size()) {
      if (popup) throw Failure("\"" + text::toUtf8(parts[level]) + "\" opens a menu; name one of its items");
      // Posted, so the command runs when the message loop does. A handler that opens a modal box
      // thus does not hold up the caller.
      PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(GetMenuItemID(menu, pos)), 0);
      return;
    }
    if (!popup) throw Failure("\"" + text::toUtf8(parts[level]) + "\" is a command, not a menu");
    // Gives the program its chance to fill or update this pop-up before the next level is
    // searched. The low word is its position, and the zero high word says it is not the system
    // menu.
    SendMessage(hwnd, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(pos), 0));
    menu = popup;
  }
}

void chooseSystemMenu(HWND hwnd, std::string_view caption) {
  // FALSE asks for the window's own copy of the menu; TRUE would put the standard one back.
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) throw Failure("the window \"" + text::toUtf8(windowText(hwnd)) + "\" has no system menu");
  SendMessage(hwnd, WM_INITMENU, menu, 0);
  // Must precede the enabled check below, which would otherwise read stale states. The program is
  // notified after it and so can still change them.
  user::updateSystemMenuStates(hwnd, menu);
  // The 1 in the high word marks the system menu.
  SendMessage(hwnd, WM_INITMENUPOPUP, menu, MAKELPARAM(0, 1));
  int pos = positionOf(menu, caption);
  requireEnabled(menu, pos, caption);
  // System menu items are reported as WM_SYSCOMMAND, not WM_COMMAND.
  PostMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(GetMenuItemID(menu, pos)), 0);
}

}  // namespace robot
