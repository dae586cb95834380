/*
 * Puts a plain drop-down list and a list of drives on the system COMBOBOX class. A choice reaches
 * the virtual notify as CBN_SELCHANGE, from the window or from selectionSet; the plain list
 * answers with Click, the drive list with Change. drive_ keeps the chosen letter even without a
 * window, and Refresh rebuilds the lines from the present drives and selects it again.
 */
#include "forms/combo_box.h"

#include "forms/runtime_error.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/messages/messages.h"

namespace forms {

namespace {

const ItemList::Messages kComboMessages{CB_ADDSTRING,    CB_INSERTSTRING,   CB_DELETESTRING, CB_RESETCONTENT,
                                        CB_GETCOUNT,     CB_GETCURSEL,      CB_SETCURSEL,    CB_GETLBTEXT,
                                        CB_GETLBTEXTLEN, CB_FINDSTRINGEXACT};

}  // namespace

ComboBox::ComboBox(Form* form, std::string name, int index, Control* container)
    : ItemList(form, std::move(name), index, container, kComboMessages) {}

Control::WindowSpec ComboBox::windowSpec() const {
  DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  if (Sorted) style |= CBS_SORT;
  return {"COMBOBOX", style, 0, true};
}

void ComboBox::selectionSet() { notify(CBN_SELCHANGE); }

void ComboBox::notify(WORD code) {
  if (code == CBN_SELCHANGE) fire(Click);
}

DriveListBox::DriveListBox(Form* form, std::string name, int index, Control* container)
    : ComboBox(form, std::move(name), index, container),
      Drive(
          [this] {
            return std::string{static_cast<char>(drive_ | 0x20), ':'};
          },
          [this](const std::string& v) {
            if (v.empty()) raise(rt::InvalidPropertyValue);
            // Clearing bit 0x20 makes a capital: "c:\temp" starts with 0x63, which becomes 0x43,
            // 'C'. The rest of the path is ignored.
            char letter = static_cast<char>(v[0] & ~0x20);
            if (!kernel::Drives::system().isPresent(letter)) raise(kernel::rt::DeviceUnavailable);
            // Compared before selectDrive overwrites drive_, so setting the current drive again
            // raises no Change.
            bool changed = letter != drive_;
            selectDrive(letter);
            if (changed) fire(Change);
          }),
      drive_(kernel::Drives::system().currentDrive(kernel::currentTaskId())) {}

void DriveListBox::windowCreated() { Refresh(); }

void DriveListBox::Refresh() {
  if (!hwnd_) return;
  Clear();
  for (char letter : kernel::Drives::system().presentDrives()) {
    std::string line{static_cast<char>(letter | 0x20), ':'};
    SendMessage(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  selectDrive(drive_);
}

void DriveListBox::selectDrive(char letter) {
  drive_ = letter;
  if (!hwnd_) return;
  std::string line{static_cast<char>(letter | 0x20), ':'};
  // Starting at -1 searches from the first line. With no match CB_ERR, also -1, goes on to
  // CB_SETCURSEL, which clears the selection.
  LRESULT found = SendMessage(hwnd_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(line.c_str()));
  SendMessage(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void DriveListBox::notify(WORD code) {
  if (code != CBN_SELCHANGE) return;
  std::string line = List(ListIndex.get());
  if (line.empty() || (line[0] & ~0x20) == drive_) return;
  // Stored before Change fires, so a handler that reads Drive gets the new one.
  drive_ = static_cast<char>(line[0] & ~0x20);
  fire(Change);
}

}  // namespace forms
