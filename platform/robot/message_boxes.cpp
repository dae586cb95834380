// Message boxes: a modal window of the message-box class with its text in a static child.
#include "platform/robot/robot.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/user/windows/window.h"

namespace robot {

HWND messageBoxOnTop() {
  HWND top = activeWindow();
  return top && text::equalsIgnoreCase(className(top), user::kMessageBoxClass) ? top : 0;
}

std::string messageBoxText(HWND box) {
  for (HWND child : children(box)) {
    bool isText = text::equalsIgnoreCase(className(child), "STATIC") &&
                  (static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & 0x0F) != SS_ICON;
    if (isText) return windowText(child);
  }
  return {};
}

}  // namespace robot
