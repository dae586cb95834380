// The window tree as text, and screenshots.
#include <cstdio>

#include "platform/display/screenshot.h"
#include "platform/robot/robot.h"
#include "platform/robot/shown_text.h"
#include "platform/text/cp932.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/windows/window.h"

namespace robot {

namespace {

// UTF-8, in double quotes; a quote inside is doubled as in scripts.
std::string quote(std::string_view cp932) {
  // Line breaks and tabs are escaped while the text is still CP932, so each text stays on one
  // line. Quotes are doubled after the conversion, since in UTF-8 a quote byte is never part of a
  // longer character.
  std::string out = "\"";
  for (char c : text::toUtf8(shownText(cp932))) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Right and bottom are the edges just past the window: one at 10,10 of size 300 by 180 reads
// (10,10)-(310,190).
std::string rectText(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

void dumpMenu(HMENU menu, int depth, std::string& out) {
  // A handle the menu table does not know adds no lines.
  const user::Menu* m = user::MenuTable::system().find(menu);
  if (!m) return;
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const user::MenuItem& item : m->items) {
    if (item.hidden) continue;
    if (item.isSeparator()) {
      out += indent + "---\n";
      continue;
    }
    out += indent + "- " + quote(item.text);
    if (item.flags & MF_CHECKED) out += " checked";
    if (item.isInactive()) out += " disabled";
    out += "\n";
    if (item.isPopup()) dumpMenu(item.popup, depth + 1, out);
  }
}

void dumpWindow(HWND hwnd, int depth, std::string& out) {
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out += indent + text::toUtf8(className(hwnd)) + " " + quote(windowText(hwnd)) + " " + rectText(screenRect(hwnd)) +
         (IsWindowVisible(hwnd) ? " visible" : " hidden") + (IsWindowEnabled(hwnd) ? " enabled" : " disabled") + "\n";
  if (isListBox(hwnd) || isComboBox(hwnd)) {
    std::vector<std::string> items = listItems(hwnd);
    // Without a selection this is -1, which equals no index, so no line gets the star.
    int selected = listSelection(hwnd);
    for (std::size_t i = 0; i < items.size(); ++i)
      out += indent + "  -" + (static_cast<int>(i) == selected ? "* " : " ") + quote(items[i]) + "\n";
  }
  // A child window keeps its control ID where other windows keep their menu, so its value must not
  // be walked as a menu handle.
  bool child = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD;
  if (!child)
    if (HMENU menu = GetMenu(hwnd)) dumpMenu(menu, depth + 1, out);
  for (HWND c : children(hwnd)) dumpWindow(c, depth + 1, out);
}

}  // namespace

std::string dump() {
  std::string out;
  // The desktop is the line at depth 0, so top-level windows are indented by two spaces.
  dumpWindow(GetDesktopWindow(), 0, out);
  return out;
}

void dumpTo(const std::string& hostPath) {
  std::string text = dump();
  std::FILE* f = std::fopen(hostPath.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The close stands left of the && so that it runs even after a short write. Its result counts
  // because buffered bytes may fail to reach the disk only then.
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok) throw Failure("cannot write the dump " + hostPath);
}

void screenshot(const std::string& hostPath) {
  if (!display::writeScreenshot(hostPath)) throw Failure("cannot write the screenshot " + hostPath);
}

}  // namespace robot
