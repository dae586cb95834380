#include "forms/combo_box.h"

#include "forms/runtime_error.h"
#include "platform/kernel/drives.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/messages.h"

namespace forms {

ComboBox::ComboBox(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      ListIndex([this] { return hwnd_ ? static_cast<int>(SendMessage(hwnd_, CB_GETCURSEL, 0, 0)) : -1; },
                [this](const int& v) {
                  ensureWindow();
                  if (v < -1 || v >= count()) raise(rt::InvalidPropertyValue);
                  int old = ListIndex.get();
                  SendMessage(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(v), 0);
                  if (v != old) notify(CBN_SELCHANGE);
                }),
      ListCount([this] { return count(); }, [](const int&) { raise(rt::InvalidPropertyValue); }),
      Text([this] { return List(ListIndex.get()); },
           [this](const std::string& v) {
             if (!hwnd_) return;
             LRESULT found = SendMessage(hwnd_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(v.c_str()));
             if (found >= 0) ListIndex = static_cast<int>(found);
           }) {}

Control::WindowSpec ComboBox::windowSpec() const {
  DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  if (Sorted) style |= CBS_SORT;
  return {"COMBOBOX", style, 0, true};
}

int ComboBox::count() const { return hwnd_ ? static_cast<int>(SendMessage(hwnd_, CB_GETCOUNT, 0, 0)) : 0; }

std::string ComboBox::List(int index) const {
  if (!hwnd_ || index < 0 || index >= count()) return {};
  auto length = SendMessage(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  std::string line(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
  line.resize(static_cast<std::size_t>(length));
  return line;
}

void ComboBox::AddItem(const std::string& item, int index) {
  ensureWindow();
  if (!hwnd_) return;
  if (index > count()) raise(rt::InvalidProcedureCall);
  if (index < 0) SendMessage(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  else SendMessage(hwnd_, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.c_str()));
}

void ComboBox::RemoveItem(int index) {
  ensureWindow();
  if (!hwnd_ || index < 0 || index >= count()) raise(rt::InvalidProcedureCall);
  SendMessage(hwnd_, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ComboBox::Clear() {
  ensureWindow();
  if (hwnd_) SendMessage(hwnd_, CB_RESETCONTENT, 0, 0);
}

void ComboBox::notify(WORD code) {
  if (code == CBN_SELCHANGE) fire(Click);
}

DriveListBox::DriveListBox(Form* form, std::string name, int index, Control* container)
    : ComboBox(form, std::move(name), index, container),
      Drive([this] { return std::string{static_cast<char>(drive_ | 0x20), ':'}; },
            [this](const std::string& v) {
              if (v.empty()) raise(rt::InvalidPropertyValue);
              char letter = static_cast<char>(v[0] & ~0x20);
              if (!kernel::Drives::system().isPresent(letter)) raise(kernel::rt::DeviceUnavailable);
              bool changed = letter != drive_;
              selectDrive(letter);
              if (changed) fire(Change);
            }),
      drive_(kernel::Drives::system().currentDrive()) {}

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
  LRESULT found = SendMessage(hwnd_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(line.c_str()));
  SendMessage(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void DriveListBox::notify(WORD code) {
  if (code != CBN_SELCHANGE) return;
  std::string line = List(ListIndex.get());
  if (line.empty() || (line[0] & ~0x20) == drive_) return;
  drive_ = static_cast<char>(line[0] & ~0x20);
  fire(Change);
}

}  // namespace forms
