// What list boxes and drop-down lists share: lines, the selected one, and the
// statements on them, over the system control's own messages.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class ItemList : public Control {
 public:
  // The system control's messages for the same requests.
  struct Messages {
    UINT add, insert, remove, reset, count, getSelection, setSelection, getText, getTextLength, findExact;
  };

  ItemList(Form* form, std::string name, int index, Control* container, const Messages& messages);
  // Read when the window is created.
  bool Sorted = false;
  Prop<int> ListIndex;     // -1 = nothing selected; a change raises the control's Click
  Prop<int> ListCount;     // read only
  Prop<std::string> Text;  // the selected line, "" when none
  // The line at `index`, "" outside the list.
  std::string List(int index) const;
  // At the end (or in sorted place), or before `index`.
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();

 protected:
  int count() const;
  // The selection was changed by the program.
  virtual void selectionSet() = 0;
  const Messages& messages_;
};

}  // namespace forms
