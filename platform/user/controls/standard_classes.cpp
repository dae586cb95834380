/*
 * Registers the window classes of the built-in controls, the popup menu and the message box, each
 * only if its name is not yet known, then installs the menu hooks.
 */
#include "platform/user/controls/controls.h"
#include "platform/user/input/cursor.h"
#include "platform/user/menus/menu_integration.h"
#include "platform/user/menus/popup_menu_window.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

// `background` is a system colour index, or negative for no class brush. RegisterClass takes a
// colour as index plus one, so index 0 stays distinct from the null brush: 5 becomes 6, -1 becomes
// 0.
void registerControlClass(const char* name, WNDPROC proc, UINT style, int background) {
  WNDCLASS probe;
  if (GetClassInfo(0, name, &probe)) return;
  WNDCLASS wc;
  wc.style = static_cast<UINT>(style | CS_GLOBALCLASS);
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = background < 0 ? 0 : static_cast<HBRUSH>(background + 1);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void registerStandardClasses() {
  registerControlClass("BUTTON", buttonProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, -1);
  registerControlClass("LISTBOX", listBoxProc, CS_DBLCLKS, COLOR_WINDOW);
  registerControlClass("EDIT", editProc, CS_DBLCLKS, COLOR_WINDOW);
  registerControlClass("STATIC", staticProc, 0, -1);
  registerControlClass("COMBOBOX", comboBoxProc, CS_DBLCLKS, COLOR_WINDOW);
  WNDCLASS probe;
  if (!GetClassInfo(0, kPopupMenuClass, &probe)) registerPopupMenuClass();
  if (!GetClassInfo(0, kMessageBoxClass, &probe)) registerMessageBoxClass();
  installMenuHooks();
}

}  // namespace user
