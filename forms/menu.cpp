/*
 * Keeps the state of form menu items and mirrors it into system menus. Property setters write to
 * spec_ first and touch the system menu only if owner_ is set; until then build picks the values
 * up from spec_. After build, an item is addressed by owner_ and position_, so both must stay true
 * to the real menu.
 */
#include "forms/menu.h"

#include "forms/form.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"

namespace forms {

MenuItem::MenuItem(Form& form, const MenuSpec& desc, MenuItem* parent, UINT command)
    : Caption([this] { return spec_.caption; },
              [this](const std::string& v) {
                spec_.caption = v;
                refresh();
              }),
      Checked([this] { return spec_.checked; },
              [this](const bool& v) {
                spec_.checked = v;
                if (owner_)
                  CheckMenuItem(owner_, static_cast<UINT>(position_), MF_BYPOSITION | (v ? MF_CHECKED : MF_UNCHECKED));
              }),
      Enabled([this] { return spec_.enabled; },
              [this](const bool& v) {
                spec_.enabled = v;
                if (owner_)
                  EnableMenuItem(owner_, static_cast<UINT>(position_), MF_BYPOSITION | (v ? MF_ENABLED : MF_GRAYED));
                // Only items without a parent sit on the menu bar, which needs an explicit redraw
                // to show the change.
                if (!parent_ && form_.hWnd()) DrawMenuBar(form_.hWnd());
              }),
      Visible([this] { return spec_.visible; },
              [this](const bool& v) {
                spec_.visible = v;
                if (owner_) user::setMenuItemHidden(owner_, static_cast<UINT>(position_), MF_BYPOSITION, !v);
                if (!parent_ && form_.hWnd()) DrawMenuBar(form_.hWnd());
              }),
      HelpContextID(desc.helpContextID),
      form_(form),
      spec_(desc),
      parent_(parent),
      command_(command) {
  // Children are kept in order of construction, and build numbers them in that order.
  if (parent_) parent_->children_.push_back(this);
}

std::string MenuItem::menuText() const {
  if (spec_.shortcut.empty()) return spec_.caption;
  return spec_.caption + "\t" + spec_.shortcut;
}

// AppendMenu adds at the end, so `position` must equal the number of items already in `menu`.
void MenuItem::build(HMENU menu, int position) {
  owner_ = menu;
  position_ = position;
  UINT state = (spec_.checked ? MF_CHECKED : 0) | (spec_.enabled ? 0 : MF_GRAYED);
  if (spec_.caption == "-") {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  } else if (!children_.empty()) {
    popup_ = CreatePopupMenu();
    int childPosition = 0;
    // The pop-up is filled before it is attached, each child recursing into its own pop-up.
    for (MenuItem* child : children_) child->build(popup_, childPosition++);
    AppendMenu(menu, MF_POPUP | state, popup_, menuText().c_str());
  } else {
    AppendMenu(menu, MF_STRING | state, command_, menuText().c_str());
  }
  // A hidden item is still appended first, so the positions counted for its siblings hold.
  if (!spec_.visible) user::setMenuItemHidden(menu, static_cast<UINT>(position), MF_BYPOSITION, true);
}

void MenuItem::forgetMenus() {
  owner_ = 0;
  popup_ = 0;
  position_ = -1;
}

void MenuItem::refresh() {
  if (!owner_ || spec_.caption == "-") return;
  // ModifyMenu replaces the item's state along with its text, so the check mark and graying are
  // passed again.
  UINT flags = MF_BYPOSITION | (spec_.checked ? MF_CHECKED : 0) | (spec_.enabled ? 0 : MF_GRAYED);
  if (popup_) ModifyMenu(owner_, static_cast<UINT>(position_), flags | MF_POPUP, popup_, menuText().c_str());
  else ModifyMenu(owner_, static_cast<UINT>(position_), flags, command_, menuText().c_str());
  if (!parent_ && form_.hWnd()) DrawMenuBar(form_.hWnd());
}

}  // namespace forms
