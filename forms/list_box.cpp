/*
 * Wraps the system list box and fills two variants of it from the DOS drives. Each variant keeps
 * its directory in path_ as lower-case text and rebuilds its lines from that, through Refresh for
 * files and fill for directories, once the window exists and again when the path changes. New
 * paths are resolved and checked before path_ is touched, and the change event fires after the
 * lines are rebuilt, so a handler sees the new list. Notifications from the window reach notify,
 * which turns them into Click and DblClick.
 */
#include "forms/list_box.h"

#include <algorithm>

#include "forms/program.h"
#include "forms/runtime_error.h"
#include "platform/kernel/dir_search.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/messages/messages.h"

namespace forms {

namespace {

// The order must match the fields of ItemList::Messages, as the initializers are positional.
// ItemList keeps a reference to this table, so it needs static lifetime.
const ItemList::Messages kListMessages{LB_ADDSTRING,  LB_INSERTSTRING,   LB_DELETESTRING, LB_RESETCONTENT,
                                       LB_GETCOUNT,   LB_GETCURSEL,      LB_SETCURSEL,    LB_GETTEXT,
                                       LB_GETTEXTLEN, LB_FINDSTRINGEXACT};

}  // namespace

ListBox::ListBox(Form* form, std::string name, int index, Control* container)
    : ItemList(form, std::move(name), index, container, kListMessages),
      TopIndex([this] { return hwnd_ ? static_cast<int>(SendMessage(hwnd_, LB_GETTOPINDEX, 0, 0)) : 0; },
               [this](const int& v) {
                 if (hwnd_) SendMessage(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(v), 0);
               }) {}

Control::WindowSpec ListBox::windowSpec() const {
  // Without LBS_NOTIFY the window would not report the selection changes and double clicks that
  // notify handles.
  DWORD style = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT;
  if (Sorted) style |= LBS_SORT;
  return {"LISTBOX", style, 0, true};
}

// Replaces a line by deleting it and inserting the new text at the same index. LB_INSERTSTRING
// does not sort, so the line keeps its place even in a sorted list.
void ListBox::setList(int index, const std::string& text) {
  if (!hwnd_ || index < 0 || index >= count()) raise(rt::InvalidPropertyArrayIndex);
  // Read before the deletion, which drops the selection if this is the selected line.
  int selected = ListIndex.get();
  SendMessage(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessage(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  // Restored by message and not through ListIndex, whose change would raise Click.
  if (selected == index) SendMessage(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBox::notify(WORD code) {
  if (code == LBN_SELCHANGE) fire(Click);
  else if (code == LBN_DBLCLK) fire(DblClick);
}

FileListBox::FileListBox(Form* form, std::string name, int index, Control* container)
    : ListBox(form, std::move(name), index, container),
      Path([this] { return path_; },
           [this](const std::string& v) {
             // A failure raises here, before path_ changes, so the old directory and its listing
             // stay.
             kernel::ResolvedPath r = kernel::Drives::system().resolve(v, kernel::currentTaskId());
             raiseIfFailed(r.error);
             if (!r.exists || !r.isDirectory) raise(kernel::rt::PathNotFound);
             path_ = text::toLower(r.dosPath.toString());
             Refresh();
             fire(PathChange);
           }),
      Pattern([this] { return pattern_; },
              [this](const std::string& v) {
                pattern_ = v;
                Refresh();
                fire(PatternChange);
              }),
      FileName([this] { return List(ListIndex.get()); },
               [this](const std::string& v) {
                 // Splits at the last backslash: "c:\docs\*.txt" sets Path to "c:\docs" and
                 // Pattern to "*.txt". For "a:\x.txt" the backslash is at 2, and three characters
                 // are kept so that Path gets the root "a:\" and not "a:", which names the drive's
                 // current directory.
                 std::size_t slash = text::rfindChar(v, '\\');
                 if (slash != text::npos) Path = v.substr(0, slash == 2 ? 3 : slash);
                 std::string name = slash == text::npos ? v : v.substr(slash + 1);
                 if (kernel::hasWildcards(name)) Pattern = name;
                 else Text = text::toLower(name);
               }) {
  // Set before the window is created, so windowSpec adds LBS_SORT and the lines from LB_DIR come
  // out in order.
  Sorted = true;
  path_ = text::toLower(kernel::Drives::system().currentDirectory(kernel::currentTaskId()).toString());
}

void FileListBox::windowCreated() { Refresh(); }

void FileListBox::Refresh() {
  if (!hwnd_) return;
  Clear();
  std::string desc = path_;
  // A root such as "c:\" already ends in a backslash; "c:\docs" needs one before the pattern.
  if (!desc.ends_with("\\")) desc += "\\";
  desc += pattern_;
  // DDL_READWRITE alone asks for ordinary files, with no subdirectories or drives among them.
  SendMessage(hwnd_, LB_DIR, kernel::DDL_READWRITE, reinterpret_cast<LPARAM>(desc.c_str()));
}

DirListBox::DirListBox(Form* form, std::string name, int index, Control* container)
    : ListBox(form, std::move(name), index, container),
      Path([this] { return path_; }, [this](const std::string& v) { moveTo(resolve(v)); }) {
  path_ = text::toLower(kernel::Drives::system().currentDirectory(kernel::currentTaskId()).toString());
}

std::string DirListBox::resolve(const std::string& path) {
  kernel::Drives& drives = kernel::Drives::system();
  kernel::TaskId task = kernel::currentTaskId();
  kernel::DosPath target;
  std::string t = text::trim(path);
  if (t.size() == 2 && t[1] == ':') {
    // Clearing bit 0x20 makes an ASCII letter upper case: 'a' (0x61) becomes 'A' (0x41).
    char letter = static_cast<char>(t[0] & ~0x20);
    raiseIfFailed(drives.checkReady(letter));
    target = drives.currentDirectory(letter, task);
  } else {
    kernel::ResolvedPath r = drives.resolve(t, task);
    raiseIfFailed(r.error);
    if (!r.exists || !r.isDirectory) raise(kernel::rt::PathNotFound);
    target = r.dosPath;
  }
  return text::toLower(target.toString());
}

void DirListBox::moveTo(const std::string& resolved) {
  // Both sides are lower case, so the same directory typed in other letter case causes no refill
  // and no Change.
  if (resolved == path_) return;
  path_ = resolved;
  fill();
  fire(Change);
}

std::string DirListBox::DirPath(int index) const {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return {};
  return paths_[static_cast<std::size_t>(index)];
}

void DirListBox::windowCreated() { fill(); }

// Keeps paths_ in step with the lines, one full path for each. For "c:\win\system" the lines are
// "c:\", " win" and "  system", followed by the subdirectories of system with three spaces. The
// match relies on Sorted being false, as LB_ADDSTRING then appends.
void DirListBox::fill() {
  if (!hwnd_) return;
  Clear();
  paths_.clear();
  kernel::DosPath current;
  if (!kernel::parseAbsolute(path_, current)) return;
  kernel::DosPath walk;
  walk.drive = current.drive;
  auto addLine = [this](const std::string& line, const std::string& path) {
    SendMessage(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    paths_.push_back(text::toLower(path));
  };
  addLine(text::toLower(walk.toString()), walk.toString());
  std::string indent = " ";
  for (const std::string& component : current.components) {
    walk = walk.child(component);
    addLine(indent + text::toLower(component), walk.toString());
    indent += " ";
  }
  // Done before the subdirectories are added, while the last line is still the current directory.
  // The message raises no Click.
  SendMessage(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(paths_.size() - 1), 0);
  std::string desc = current.isRoot() ? current.toString() + "*.*" : current.toString() + "\\*.*";
  kernel::DirSearch found = kernel::searchDirectory(desc, kernel::ATTR_DIRECTORY);
  std::vector<std::string> subdirectories;
  for (const kernel::DirEntry& e : found.entries) {
    if ((e.attributes & kernel::ATTR_DIRECTORY) && e.name != "." && e.name != "..") subdirectories.push_back(e.name);
  }
  std::sort(subdirectories.begin(), subdirectories.end(),
            [](const std::string& a, const std::string& b) { return text::toLower(a) < text::toLower(b); });
  for (const std::string& sub : subdirectories) addLine(indent + text::toLower(sub), current.child(sub).toString());
}

void DirListBox::notify(WORD code) {
  if (code == LBN_DBLCLK) {
    // Copied before DblClick fires, because the handler may change the list or the selection. With
    // nothing selected ListIndex is -1 and the target is empty.
    std::string target = DirPath(ListIndex.get());
    fire(DblClick);
    if (target.empty()) return;
    // No program code asked for this move, so none can trap its failure: a
    // directory gone since the list was filled (its drive removed, say) is
    // reported and the list stays where it was.
    std::string resolved;
    try {
      resolved = resolve(target);
    } catch (const RuntimeError& e) {
      MsgBox(e.text(), vbCritical);
      return;
    }
    // Outside the try block, so an error raised by a Change handler is not caught here.
    moveTo(resolved);
    return;
  }
  ListBox::notify(code);
}

}  // namespace forms
