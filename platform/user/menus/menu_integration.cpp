/*
 * Connects the menu code to the window core by filling a MenuHooks with small adapters, and runs
 * the shortcuts written in menu captions. The adapters look handles up in MenuTable and pass the
 * work on to layout, painting or tracking. A key press is turned into text such as "Ctrl+W",
 * matched against the menu bar, and ends in a posted WM_COMMAND.
 */
#include "platform/user/menus/menu_integration.h"

#include "platform/user/input/input.h"
#include "platform/user/windows/menu_hooks.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_layout.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/menus/menu_tracking.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

// Climbs until a window without WS_CHILD is found; gives 0 if the chain of parents ends first.
HWND topLevelOf(HWND hwnd) {
  while (hwnd && (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

int barHeightHook(HWND, HMENU menu, int width) {
  if (!MenuTable::system().find(menu)) return 0;
  return layoutMenuBar(menu, width).height;
}

void paintBarHook(HWND hwnd, HMENU menu, HDC hdc, const RECT& bar) {
  paintMenuBar(hdc, menu, bar, highlightedBarItem(hwnd));
}

// The order of the tests decides: a mouse hit comes before any key, and a space means the system
// menu even if there is a bar. With no bar, only a bare Alt (key 0) still opens the system menu,
// and only if the window has one.
void trackHook(HWND hwnd, LRESULT hitTest, POINT screenPoint, WORD key) {
  HWND top = topLevelOf(hwnd);
  if (!top) return;
  bool hasBar = MenuTable::system().find(GetMenu(top)) != nullptr;
  if (hitTest == HTSYSMENU) return trackSystemMenu(top, true);
  if (hitTest == HTMENU) return trackMenuBar(top, true, screenPoint, 0);
  if (key == ' ') return trackSystemMenu(top, false);
  if (hasBar) return trackMenuBar(top, false, screenPoint, static_cast<unsigned char>(key));
  if (key == 0 && (static_cast<DWORD>(GetWindowLong(top, GWL_STYLE)) & WS_SYSMENU)) trackSystemMenu(top, false);
}

bool shortcutHook(HWND active, WORD virtualKey, bool alt) {
  return runShortcut(active, virtualKey, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, alt);
}

void destroyedHook(HWND hwnd, HMENU menuBar) {
  MenuTable::system().forgetWindow(hwnd);
  // The lookup guards against a bar that has already been destroyed.
  if (menuBar && MenuTable::system().find(menuBar)) MenuTable::system().destroy(menuBar);
}

// The pop-up (of the bar) that holds `id`, searched like a command, with its position in the bar.
std::pair<HMENU, int> popupHolding(HMENU bar, UINT id) {
  Menu* menu = MenuTable::system().find(bar);
  if (!menu) return {0, -1};
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    HMENU popup = menu->items[i].popup;
    if (popup && findMenuItem(popup, id, MF_BYCOMMAND)) return {popup, static_cast<int>(i)};
  }
  return {0, -1};
}

}  // namespace

void installMenuHooks() {
  MenuHooks hooks;
  hooks.menuBarHeight = barHeightHook;
  hooks.paintMenuBar = paintBarHook;
  hooks.trackMenu = trackHook;
  hooks.translateShortcut = shortcutHook;
  hooks.windowDestroyed = destroyedHook;
  hooks.systemReset = [] { MenuTable::system().reset(); };
  setMenuHooks(hooks);
}

// The modifier order is fixed, since the result is compared with caption text: Ctrl and Shift with
// A give "Ctrl+Shift+A". Shift with A alone gives an empty string, while F3 needs no modifier.
std::string shortcutText(WORD vk, bool ctrl, bool shift, bool alt) {
  std::string key;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) key = std::string(1, static_cast<char>(vk));
  else if (vk >= VK_F1 && vk <= VK_F12) key = "F" + std::to_string(vk - VK_F1 + 1);
  else if (vk == VK_DELETE) key = "Del";
  else if (vk == VK_INSERT) key = "Ins";
  else return {};
  bool letterLike = key.size() == 1;
  if (letterLike && !ctrl && !alt) return {};  // plain typing is never a shortcut
  std::string text;
  if (ctrl) text += "Ctrl+";
  if (shift) text += "Shift+";
  if (alt) text += "Alt+";
  return text + key;
}

bool runShortcut(HWND hwnd, WORD virtualKey, bool ctrl, bool shift, bool alt) {
  std::string wanted = shortcutText(virtualKey, ctrl, shift, alt);
  HMENU bar = GetMenu(hwnd);
  if (wanted.empty() || !MenuTable::system().find(bar)) return false;
  UINT id = findCommandByShortcut(bar, wanted);
  if (!id) return false;
  // Sent, not posted, so that the owner has updated its items before their state is read.
  SendMessage(hwnd, WM_INITMENU, bar, 0);
  auto [popup, index] = popupHolding(bar, id);
  if (popup) SendMessage(hwnd, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(index), 0));
  // Looked up afresh, because the owner may have changed the menu while handling the messages
  // above.
  auto ref = findMenuItem(bar, id, MF_BYCOMMAND);
  if (ref && !ref->item().isInactive() && !ref->item().hidden) PostMessage(hwnd, WM_COMMAND, id, MAKELPARAM(0, 1));
  // A disabled item still counts as a match, though no command is posted.
  return true;
}

}  // namespace user
