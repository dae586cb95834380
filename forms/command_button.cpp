/*
 * Turns a click notification, a matching access key or a direct call to pressed into the Click
 * event.
 */
#include "forms/command_button.h"

#include "platform/user/controls/button.h"
#include "platform/user/controls/classic_paint.h"

namespace forms {

CommandButton::CommandButton(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container) {
  s_.backColor = RGB(192, 192, 192);
}

Control::WindowSpec CommandButton::windowSpec() const {
  return {"BUTTON", static_cast<DWORD>((Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP), 0, true};
}

void CommandButton::pressed() { fire(Click); }

void CommandButton::notify(WORD code) {
  if (code == BN_CLICKED) pressed();
}

// Compares with the caption's access key; a match takes the focus before Click fires. Key 0 never
// matches.
bool CommandButton::accessKeyPressed(unsigned char key) {
  if (key == 0 || user::paint::accessKeyOf(s_.caption) != key) return false;
  SetFocus();
  pressed();
  return true;
}

}  // namespace forms
