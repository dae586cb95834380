// Menus of a form, declared as a table in the order they appear: each row's
// level places it under the nearest row above with a lower level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/property.h"
#include "platform/base/win16.h"

namespace forms {

class Form;

struct MenuSpec {
  std::string name;
  std::string caption;     // "&" marks access keys; "-" is a separator
  int level = 0;           // 0 = on the menu bar
  std::string shortcut{};  // "Ctrl+W", "" for none
  int helpContextID = 0;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  int index = -1;  // in a menu control array
};

class MenuItem {
 public:
  MenuItem(Form& form, const MenuSpec& desc, MenuItem* parent, UINT command);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return spec_.name; }
  int index() const { return spec_.index; }
  MenuItem* parent() const { return parent_; }
  const std::vector<MenuItem*>& children() const { return children_; }
  UINT command() const { return command_; }
  HMENU popup() const { return popup_; }

  Prop<std::string> Caption;
  Prop<bool> Checked, Enabled, Visible;
  int HelpContextID;
  // A command item: chosen. A menu with items: about to drop down.
  std::function<void()> Click;

 private:
  friend class Form;
  // Adds the item (and its pop-up with its children) to `menu` at `position`.
  void build(HMENU menu, int position);
  void forgetMenus();
  std::string menuText() const;
  void refresh();

  Form& form_;
  MenuSpec spec_;
  MenuItem* parent_;
  std::vector<MenuItem*> children_;
  UINT command_;
  HMENU owner_ = 0;
  HMENU popup_ = 0;
  int position_ = -1;
};

}  // namespace forms
