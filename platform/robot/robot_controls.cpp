// Buttons and list boxes by their texts.
#include <algorithm>

#include "platform/robot/robot.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/button.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace robot {

namespace {

// Push buttons, check boxes and option buttons: the standard ones and those of the 3D controls pack.
bool isButton(HWND hwnd) {
  // A group box shares the BUTTON class but cannot be pressed; the low four style bits tell it
  // apart.
  std::string name = className(hwnd);
  if (text::equalsIgnoreCase(name, "SSCheck") || text::equalsIgnoreCase(name, "SSOption")) return true;
  if (!text::equalsIgnoreCase(name, "BUTTON")) return false;
  return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F) != BS_GROUPBOX;
}

// Depth first, front to back, visible windows only.
template <typename Match>
HWND findVisible(HWND parent, Match match) {
  // The parent itself is not tested. A hidden child is passed over with all its descendants, and a
  // match is returned before its own children are looked at.
  for (HWND child : children(parent)) {
    if (!IsWindowVisible(child)) continue;
    if (match(child)) return child;
    if (HWND found = findVisible(child, match)) return found;
  }
  return 0;
}

void clickCentre(HWND hwnd, int times) {
  // Screen coordinates, halved as integers: edges 170 and 250 give x = 210. The click is only
  // queued here.
  RECT r = screenRect(hwnd);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  times == 2 ? doubleClick(x, y) : click(x, y);
}

std::string quoted(std::string_view cp932) { return "\"" + text::toUtf8(cp932) + "\""; }

// Compares whole texts byte for byte. Of duplicate lines the first wins; -1 means no such line.
int findItem(HWND list, std::string_view text) {
  std::vector<std::string> items = listItems(list);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

RECT itemRect(HWND list, int index) {
  RECT r{};
  // The rectangle is in the list's client coordinates; it stays all zero if the list does not fill
  // it in.
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

// Clicks (or double-clicks) a line of a list box, scrolled into view first.
void clickLine(HWND list, int index, bool twice) {
  RECT client{};
  GetClientRect(list, &client);
  // A line cut off at the top or bottom edge counts as out of sight, and so does an empty
  // rectangle.
  RECT r = itemRect(list, index);
  // Scrolled out of sight: scroll to it first, as a person would.
  if (r.top < client.top || r.bottom > client.bottom || r.bottom <= r.top) {
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // Scrolling moves the line, so the old rectangle would put the click on another one.
    r = itemRect(list, index);
  }
  POINT p{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  ClientToScreen(list, &p);
  twice ? doubleClick(p.x, p.y) : click(p.x, p.y);
}

// Drops a combo box down, as a click on it would, and returns the pop-up list it shows.
HWND dropDown(HWND combo) {
  // The pop-up list is recognised by being new: only a visible list box that was not a top-level
  // window before the message counts. A list that was already down is therefore not found, and the
  // result is 0.
  std::vector<HWND> before = topLevelWindows();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  for (HWND top : topLevelWindows())
    if (IsWindowVisible(top) && isListBox(top) && std::find(before.begin(), before.end(), top) == before.end())
      return top;
  return 0;
}

}  // namespace

void press(HWND hwnd, std::string_view caption) {
  auto captioned = [&](HWND w) { return user::plainCaption(windowText(w)) == caption; };
  // Disabled buttons match as well, so that the failure can say "disabled" instead of "no button".
  // If several carry the caption, the frontmost is taken.
  HWND button = findVisible(hwnd, [&](HWND w) { return isButton(w) && captioned(w); });
  if (!button) throw Failure("no button " + quoted(caption) + " in " + quoted(windowText(hwnd)));
  if (!IsWindowEnabled(button)) throw Failure("the button " + quoted(caption) + " is disabled");
  clickCentre(button, 1);
}

bool isListBox(HWND hwnd) { return text::equalsIgnoreCase(className(hwnd), "LISTBOX"); }

bool isComboBox(HWND hwnd) { return text::equalsIgnoreCase(className(hwnd), "COMBOBOX"); }

std::vector<std::string> listItems(HWND hwnd) {
  bool combo = isComboBox(hwnd);
  // List boxes and combo boxes answer the same three questions under different message numbers, so
  // one loop serves both.
  UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT;
  UINT length = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  UINT get = combo ? CB_GETLBTEXT : LB_GETTEXT;
  std::vector<std::string> items;
  // An error comes back as a negative count, which leaves the result empty.
  LRESULT n = SendMessage(hwnd, count, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    LRESULT len = SendMessage(hwnd, length, static_cast<WPARAM>(i), 0);
    // One byte more than the length, for the terminating zero the control writes.
    std::string item(len > 0 ? static_cast<std::size_t>(len) + 1 : 1, '\0');
    LRESULT got = SendMessage(hwnd, get, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    // Drops that zero. A line that cannot be read becomes an empty text but keeps its place, so
    // positions in the result remain the control's own indexes.
    item.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    items.push_back(std::move(item));
  }
  return items;
}

int listSelection(HWND hwnd) {
  LRESULT sel = SendMessage(hwnd, isComboBox(hwnd) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  return sel < 0 ? -1 : static_cast<int>(sel);
}

void pick(HWND hwnd, std::string_view text, bool twice) {
  // Looks for a control that holds the line, not just any list, so a window with several lists
  // needs no further hint.
  auto holds = [&](HWND w) { return (isListBox(w) || isComboBox(w)) && findItem(w, text) >= 0; };
  HWND list = findVisible(hwnd, holds);
  if (!list) throw Failure("no list line " + quoted(text) + " in " + quoted(windowText(hwnd)));
  if (!IsWindowEnabled(list)) throw Failure("the list holding " + quoted(text) + " is disabled");
  // Also used for the dropped-down list of a combo box, so both must hold their lines in the same
  // order.
  int index = findItem(list, text);
  if (isListBox(list)) return clickLine(list, index, twice);
  // A combo box's line is clicked in its dropped-down list.
  HWND dropped = dropDown(list);
  if (!dropped) throw Failure("the combo box holding " + quoted(text) + " does not drop down");
  // One click chooses a line here, so `twice` has no effect on combo boxes.
  clickLine(dropped, index, false);
}

}  // namespace robot
