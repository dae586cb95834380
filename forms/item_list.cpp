/*
 * Gives list-like controls shared properties and methods, carried out by sending messages to the
 * control's window. The message numbers come from a table handed to the constructor, so the same
 * code can drive different kinds of list. Items and selection live in the window alone: before it
 * exists reads give empty results, while adding, removing, clearing or setting ListIndex calls
 * ensureWindow first.
 */
#include "forms/item_list.h"

#include "forms/runtime_error.h"
#include "platform/user/messages/messages.h"

namespace forms {

ItemList::ItemList(Form* form, std::string name, int index, Control* container, const Messages& messages)
    : Control(form, std::move(name), index, container),
      ListIndex([this] { return hwnd_ ? static_cast<int>(SendMessage(hwnd_, messages_.getSelection, 0, 0)) : -1; },
                [this](const int& v) {
                  ensureWindow();
                  // -1 stands for no selection, so with three items -1 to 2 are accepted.
                  if (v < -1 || v >= count()) raise(rt::InvalidPropertyValue);
                  int old = ListIndex.get();
                  SendMessage(hwnd_, messages_.setSelection, static_cast<WPARAM>(v), 0);
                  if (v != old) selectionSet();
                }),
      ListCount([this] { return count(); }, [](const int&) { raise(rt::InvalidPropertyValue); }),
      Text([this] { return List(ListIndex.get()); },
           [this](const std::string& v) {
             if (!hwnd_) return;
             LRESULT found = SendMessage(hwnd_, messages_.findExact, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(v.c_str()));
             // Going through ListIndex also calls selectionSet when the selection changes. Text
             // that matches no item leaves the selection alone.
             if (found >= 0) ListIndex = static_cast<int>(found);
           }),
      messages_(messages) {}

int ItemList::count() const { return hwnd_ ? static_cast<int>(SendMessage(hwnd_, messages_.count, 0, 0)) : 0; }

std::string ItemList::List(int index) const {
  if (!hwnd_ || index < 0 || index >= count()) return {};
  auto length = SendMessage(hwnd_, messages_.getTextLength, static_cast<WPARAM>(index), 0);
  // One byte more than the text leaves room for the terminating zero, which the resize below cuts
  // off: "abc" needs 4 bytes and ends as 3.
  std::string line(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(hwnd_, messages_.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
  line.resize(static_cast<std::size_t>(length));
  return line;
}

void ItemList::AddItem(const std::string& item, int index) {
  ensureWindow();
  if (!hwnd_) return;
  // An index equal to the count is allowed and inserts at the end.
  if (index > count()) raise(rt::InvalidProcedureCall);
  if (index < 0) SendMessage(hwnd_, messages_.add, 0, reinterpret_cast<LPARAM>(item.c_str()));
  else SendMessage(hwnd_, messages_.insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.c_str()));
}

void ItemList::RemoveItem(int index) {
  ensureWindow();
  if (!hwnd_ || index < 0 || index >= count()) raise(rt::InvalidProcedureCall);
  SendMessage(hwnd_, messages_.remove, static_cast<WPARAM>(index), 0);
}

void ItemList::Clear() {
  ensureWindow();
  if (hwnd_) SendMessage(hwnd_, messages_.reset, 0, 0);
}

}  // namespace forms
