// A push button; Enter presses the Default one, Esc the Cancel one.
#pragma once

#include "forms/control.h"

namespace forms {

class CommandButton : public Control {
 public:
  CommandButton(Form* form, std::string name, int index, Control* container);
  bool Default = false;
  bool Cancel = false;
  // A click as the user makes it: the Click event.
  void pressed();
  bool accessKeyPressed(unsigned char key) override;

 protected:
  WindowSpec windowSpec() const override;
  void notify(WORD code) override;
};

}  // namespace forms
