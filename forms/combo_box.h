// Drop-down lists: the plain one and the list of drives.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class ComboBox : public Control {
 public:
  ComboBox(Form* form, std::string name, int index, Control* container);
  bool Sorted = false;
  Prop<int> ListIndex;  // setting it raises Click
  Prop<int> ListCount;
  Prop<std::string> Text;
  std::string List(int index) const;
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();

 protected:
  WindowSpec windowSpec() const override;
  void notify(WORD code) override;
  int count() const;
};

// The present drives as "a:", "c:"...; Change when another one is chosen.
class DriveListBox : public ComboBox {
 public:
  DriveListBox(Form* form, std::string name, int index, Control* container);
  // "c:"; setting takes the drive letter of any path.
  Prop<std::string> Drive;
  void Refresh();

 protected:
  void windowCreated() override;
  void notify(WORD code) override;

 private:
  void selectDrive(char letter);
  char drive_;
};

}  // namespace forms
