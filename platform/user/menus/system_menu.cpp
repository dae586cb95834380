/*
 * Builds a window's system menu on first request and greys its standard items to match the
 * window's style and state. The menu table keeps one handle per window, so items a program adds
 * stay until the menu is reverted.
 */
#include "platform/user/menus/system_menu.h"

#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace {

HMENU makeStandardSystemMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_RESTORE, "元のサイズに戻す(&R)");
  AppendMenu(menu, MF_STRING, SC_MOVE, "移動(&M)");
  AppendMenu(menu, MF_STRING, SC_SIZE, "サイズ変更(&S)");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "アイコン化(&N)");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "最大化(&X)");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "閉じる(&C)\tAlt+F4");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_TASKLIST, "タスクの切り替え(&W)...\tCtrl+Esc");
  return menu;
}

void enableIf(HMENU menu, UINT command, bool enabled) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  auto& table = user::MenuTable::system();
  if (revert) {
    // Reverting only drops the current menu; the next call without revert builds a fresh standard
    // one.
    table.forgetWindow(hwnd);
    return 0;
  }
  if (!IsWindow(hwnd)) return 0;
  HMENU menu = table.systemMenuOf(hwnd);
  // A recorded handle whose menu has since been destroyed is replaced as well.
  if (!menu || !table.find(menu)) {
    menu = makeStandardSystemMenu();
    table.setSystemMenu(hwnd, menu);
  }
  return menu;
}

namespace user {

void updateSystemMenuStates(HWND hwnd, HMENU menu) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  bool iconic = IsIconic(hwnd);
  bool zoomed = IsZoomed(hwnd);
  // For a maximised window Restore is enabled while Move, Size and Maximize are greyed.
  enableIf(menu, SC_RESTORE, iconic || zoomed);
  enableIf(menu, SC_MOVE, !zoomed);
  enableIf(menu, SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
  enableIf(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic);
  enableIf(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed);
}

}  // namespace user
