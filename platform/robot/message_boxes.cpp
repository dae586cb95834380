// Message boxes: a modal window of static texts and the standard answer buttons.
#include "platform/robot/robot.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/window.h"

namespace robot {

namespace {

bool isStatic(HWND hwnd) { return text::equalsIgnoreCase(className(hwnd), "STATIC"); }

bool isIconStatic(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F) == SS_ICON; }

// Answer buttons carry the ids IDOK (1) to IDNO (7).
bool isAnswerButton(HWND hwnd) {
  int id = GetDlgCtrlID(hwnd);
  return text::equalsIgnoreCase(className(hwnd), "BUTTON") && id >= 1 && id <= 7;
}

bool looksLikeMessageBox(HWND hwnd) {
  bool hasText = false, hasButton = false;
  for (HWND child : children(hwnd)) {
    if (isAnswerButton(child)) {
      hasButton = true;
    } else if (isStatic(child)) {
      hasText = hasText || (!isIconStatic(child) && !windowText(child).empty());
    } else {
      return false;
    }
  }
  return hasText && hasButton;
}

}  // namespace

HWND messageBoxOnTop() {
  HWND top = activeWindow();
  return top && looksLikeMessageBox(top) ? top : 0;
}

std::string messageBoxText(HWND box) {
  std::string text;
  for (HWND child : children(box)) {
    if (!isStatic(child) || isIconStatic(child)) continue;
    std::string line = windowText(child);
    if (line.empty()) continue;
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace robot
