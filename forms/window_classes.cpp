/*
 * Registers the window classes of the forms controls, all with Control::windowProcEntry as their
 * procedure, and routes menu help to the owning form. Classes already present are skipped, so
 * repeated calls do no harm.
 */
#include "forms/window_classes.h"

#include "forms/control.h"
#include "forms/form.h"
#include "forms/program.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input/cursor.h"
#include "platform/user/menus/menu_tracking.h"

namespace forms {

void registerFormsClasses() {
  WNDCLASS probe{};
  // A missing BUTTON class is taken to mean that the standard classes are not registered yet.
  if (!GetClassInfo(0, "BUTTON", &probe)) user::registerStandardClasses();
  user::setMenuHelpHandler([](HWND owner, UINT item, UINT flags) {
    if (Form* form = Form::fromHwnd(owner)) form->menuHelp(item, flags);
  });
  for (const char* name : {kFormClass, kLabelClass, kPictureBoxClass, kImageClass, kLineClass, kPanelClass, kFrameClass,
                           kCheckClass, kOptionClass}) {
    WNDCLASS existing{};
    if (GetClassInfo(0, name, &existing)) continue;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    wc.lpfnWndProc = &Control::windowProcEntry;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
}

}  // namespace forms
