// A text box over the system's edit control.
#pragma once

#include "forms/control.h"

namespace forms {

class TextBox : public Control {
 public:
  TextBox(Form* form, std::string name, int index, Control* container);
  // The same as Caption: the text in the box.
  Prop<std::string> Text;
  // 0 = no limit; a limit counts bytes, as the edit control does.
  Prop<int> MaxLength;
  // Character positions of the selection.
  Prop<int> SelStart, SelLength;
  Prop<std::string> SelText;
  bool MultiLine = false;
  bool Locked = false;

 protected:
  WindowSpec windowSpec() const override;
  void windowCreated() override;
  void notify(WORD code) override;

 private:
  std::pair<int, int> selection() const;
  void select(int start, int length);
  int maxLength_ = 0;
};

}  // namespace forms
