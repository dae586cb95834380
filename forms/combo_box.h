// Drop-down lists: the plain one and the list of drives.
#pragma once

#include <string>

#include "forms/item_list.h"

namespace forms {

class ComboBox : public ItemList {
 public:
  ComboBox(Form* form, std::string name, int index, Control* container);

 protected:
  WindowSpec windowSpec() const override;
  void notify(WORD code) override;
  // As a choice made in the list.
  void selectionSet() override;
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
