// Where the items of a menu bar and of a pop-up menu go, and how they are drawn.
#pragma once

#include <vector>

#include "platform/base/win16.h"

namespace user {

struct ItemBox {
  int index = -1;  // position in the menu
  RECT rect;       // bar: relative to the bar's top-left; pop-up: client coordinates
};

struct MenuBarLayout {
  std::vector<ItemBox> items;  // visible items only
  int height = 0;              // lines of items plus the line under the bar
};
MenuBarLayout layoutMenuBar(HMENU menu, int width);

struct PopupLayout {
  std::vector<ItemBox> items;  // visible items, separators included
  SIZE size;                   // the whole window, frame included
};
PopupLayout layoutPopup(HMENU menu);

// `highlighted` is a position in the menu, -1 for none.
void paintMenuBar(HDC hdc, HMENU menu, const RECT& bar, int highlighted);
void paintPopup(HDC hdc, HMENU menu, const PopupLayout& layout, int highlighted);

// The item box under a point (relative like the boxes), nullptr when none.
const ItemBox* itemAt(const std::vector<ItemBox>& items, POINT p);

}  // namespace user
