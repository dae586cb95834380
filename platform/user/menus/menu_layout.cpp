/*
 * Computes where menu items go and paints them from those boxes. Both layout functions measure
 * captions in the system font through a temporary DC, skip hidden items and record each item's
 * original menu position in its box. Painting selects the same font, so text fits the measured
 * boxes. The bar is laid out again when painted, while a pop-up is painted from a layout the
 * caller made earlier, which must still match the menu.
 */
#include "platform/user/menus/menu_layout.h"

#include <algorithm>

#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/painting/system_colors.h"

namespace user {

namespace {

constexpr int kBarPadding = 7;    // each side of a bar caption
constexpr int kCheckColumn = 16;  // left of pop-up captions, where the check mark goes
constexpr int kRightMargin = 12;
constexpr int kShortcutGap = 16;
constexpr int kSeparatorHeight = 8;

// A DC to measure text in the menus' font, whatever window it is for.
class MeasureDC {
 public:
  // The previous object is kept so that the destructor can put it back before it deletes the DC.
  MeasureDC() : hdc_(CreateCompatibleDC(0)) { old_ = SelectObject(hdc_, GetStockObject(SYSTEM_FONT)); }
  ~MeasureDC() {
    SelectObject(hdc_, old_);
    DeleteDC(hdc_);
  }
  // A copy would delete the same DC twice.
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC get() const { return hdc_; }

 private:
  HDC hdc_;
  HGDIOBJ old_ = 0;
};

// Narrows to the 16-bit fields of RECT in one place, so callers can calculate in int.
RECT rect(int l, int t, int r, int b) {
  return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
              static_cast<std::int16_t>(b)};
}

int itemHeight(HDC hdc) { return paint::lineHeight(hdc) + 3; }

void drawCheckMark(HDC hdc, int x, int y, COLORREF color) {
  // A tick 7 pixels wide and 2 thick.
  static constexpr int kRise[7] = {3, 4, 5, 4, 3, 2, 1};
  // Each step draws one column, two pixels high. The offsets grow from 3 to 5 and then fall to 1,
  // which gives a short stroke down and a longer one up.
  for (int i = 0; i < 7; ++i) {
    RECT r = rect(x + i, y + kRise[i], x + i + 1, y + kRise[i] + 2);
    paint::fillColor(hdc, r, color);
  }
}

}  // namespace

// Measures first and places afterwards, because the right-hand group can only be positioned once
// its total width is known. An unknown handle gives no items and a height of 0.
MenuBarLayout layoutMenuBar(HMENU handle, int width) {
  MenuBarLayout layout;
  Menu* menu = MenuTable::system().find(handle);
  if (!menu) return layout;
  MeasureDC dc;
  int h = itemHeight(dc.get());
  struct Pending {
    int index;
    int width;
    bool right;
  };
  std::vector<Pending> pending;
  bool right = false;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (item.hidden || item.isSeparator()) continue;
    MenuCaption caption = parseMenuCaption(item.text);
    // Once set, this stays set, so every later item joins the right-hand group too.
    right = right || caption.rightJustified || (item.flags & MF_HELP);
    int w = paint::textExtent(dc.get(), caption.label).cx + 2 * kBarPadding;
    pending.push_back({static_cast<int>(i), w, right});
  }
  // Left items flow from the left edge, wrapping; the right-justified group ends at the right edge
  // of the last line.
  int x = 0;
  int line = 0;
  for (const Pending& p : pending) {
    if (p.right) continue;
    // With a width of 100, items of 60 and 50 do not fit together (110), so the second starts a
    // new line. The test for x > 0 lets an item wider than the bar stay on a line of its own
    // without an empty line before it.
    if (x > 0 && x + p.width > width) {
      x = 0;
      ++line;
    }
    layout.items.push_back({p.index, rect(x, line * h, x + p.width, (line + 1) * h)});
    x += p.width;
  }
  int rightWidth = 0;
  for (const Pending& p : pending)
    if (p.right) rightWidth += p.width;
  if (rightWidth > 0) {
    // The right-hand group is never split: if it does not fit beside the left items, it moves to a
    // new line as a whole.
    if (x + rightWidth > width && x > 0) {
      ++line;
      x = 0;
    }
    // For a bar of 200 and a group of 50 this gives 150. A group wider than the bar starts at x,
    // not at a negative position.
    int rx = std::max(x, width - rightWidth);
    for (const Pending& p : pending) {
      if (!p.right) continue;
      layout.items.push_back({p.index, rect(rx, line * h, rx + p.width, (line + 1) * h)});
      rx += p.width;
    }
  }
  // Even a menu without visible items gets one line; the extra pixel is the rule under the bar.
  layout.height = (line + 1) * h + 1;
  return layout;
}

PopupLayout layoutPopup(HMENU handle) {
  PopupLayout layout;
  Menu* menu = MenuTable::system().find(handle);
  if (!menu) return layout;
  MeasureDC dc;
  int h = itemHeight(dc.get());
  int labelWidth = 0;
  int shortcutWidth = 0;
  // The first pass finds the widest label and the widest shortcut, so that all rows share the same
  // columns.
  for (const MenuItem& item : menu->items) {
    if (item.hidden || item.isSeparator()) continue;
    MenuCaption caption = parseMenuCaption(item.text);
    labelWidth = std::max<int>(labelWidth, paint::textExtent(dc.get(), caption.label).cx);
    if (!caption.shortcut.empty())
      shortcutWidth = std::max<int>(shortcutWidth, paint::textExtent(dc.get(), caption.shortcut).cx);
  }
  // A label of 50 and a shortcut of 40 give 16 + 50 + 16 + 40 + 12 = 134. Without any shortcuts,
  // the gap goes too and it is 78.
  int inner = kCheckColumn + labelWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kRightMargin;
  // Starts at 1 to leave room for the top frame line; the size below adds the other sides.
  int y = 1;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (item.hidden) continue;
    int height = item.isSeparator() ? kSeparatorHeight : h;
    layout.items.push_back({static_cast<int>(i), rect(1, y, 1 + inner, y + height)});
    y += height;
  }
  layout.size = SIZE{static_cast<std::int16_t>(inner + 2), static_cast<std::int16_t>(y + 1)};
  return layout;
}

void paintMenuBar(HDC hdc, HMENU handle, const RECT& bar, int highlighted) {
  Menu* menu = MenuTable::system().find(handle);
  paint::fillSysColor(hdc, bar, COLOR_MENU);
  RECT line = rect(bar.left, bar.bottom - 1, bar.right, bar.bottom);
  paint::fillColor(hdc, line, GetSysColor(COLOR_WINDOWFRAME));
  if (!menu) return;
  paint::FontScope font(hdc, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  // The width must be the one the bar height was computed for, or the lines would wrap
  // differently.
  MenuBarLayout layout = layoutMenuBar(handle, bar.right - bar.left);
  for (const ItemBox& box : layout.items) {
    // box.index is a menu position, not a position in layout.items; the two differ once an item is
    // skipped.
    const MenuItem& item = menu->items[static_cast<std::size_t>(box.index)];
    RECT r = box.rect;
    OffsetRect(&r, bar.left, bar.top);
    COLORREF color = GetSysColor(item.isInactive() ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
    if (box.index == highlighted) {
      paint::fillSysColor(hdc, r, COLOR_HIGHLIGHT);
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    MenuCaption caption = parseMenuCaption(item.text);
    int y = r.top + (r.bottom - r.top - paint::lineHeight(hdc)) / 2;
    paint::drawPrefixed(hdc, r.left + kBarPadding, y, caption.body, color);
  }
}

// The boxes index straight into the menu's items without a range check, so the menu must not have
// lost items since the layout was made.
void paintPopup(HDC hdc, HMENU handle, const PopupLayout& layout, int highlighted) {
  Menu* menu = MenuTable::system().find(handle);
  RECT all = rect(0, 0, layout.size.cx, layout.size.cy);
  paint::fillSysColor(hdc, all, COLOR_MENU);
  paint::frameColor(hdc, all, GetSysColor(COLOR_WINDOWFRAME));
  if (!menu) return;
  paint::FontScope font(hdc, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  for (const ItemBox& box : layout.items) {
    const MenuItem& item = menu->items[static_cast<std::size_t>(box.index)];
    const RECT& r = box.rect;
    if (item.isSeparator()) {
      int mid = (r.top + r.bottom) / 2;
      RECT sep = rect(r.left, mid, r.right, mid + 1);
      paint::fillColor(hdc, sep, GetSysColor(COLOR_MENUTEXT));
      continue;
    }
    COLORREF color = GetSysColor(item.isInactive() ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
    if (box.index == highlighted) {
      paint::fillSysColor(hdc, r, COLOR_HIGHLIGHT);
      // An inactive item stays grey under the highlight, unlike in the bar, where the highlight
      // colour wins.
      color = item.isInactive() ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    int textY = r.top + (r.bottom - r.top - paint::lineHeight(hdc)) / 2;
    // Centres the tick on the text line by treating it as 7 pixels high.
    if (item.flags & MF_CHECKED) drawCheckMark(hdc, r.left + 4, textY + (paint::lineHeight(hdc) - 7) / 2, color);
    MenuCaption caption = parseMenuCaption(item.text);
    paint::drawPrefixed(hdc, r.left + kCheckColumn, textY, caption.body, color);
    if (!caption.shortcut.empty()) {
      int w = paint::textExtent(hdc, caption.shortcut).cx;
      // Shortcuts are aligned on their right ends, just before the margin that holds the pop-up
      // arrow.
      paint::drawText(hdc, r.right - kRightMargin - w, textY, caption.shortcut, color);
    }
    if (item.isPopup())
      paint::arrow(hdc, rect(r.right - kRightMargin, r.top, r.right, r.bottom), paint::Direction::Right, color);
  }
}

// PtInRect leaves out the right and bottom edges, so a point on a shared border belongs to one
// box. The result points into the vector and is valid only while that is unchanged.
const ItemBox* itemAt(const std::vector<ItemBox>& items, POINT p) {
  for (const ItemBox& box : items)
    if (PtInRect(&box.rect, p)) return &box;
  return nullptr;
}

}  // namespace user
