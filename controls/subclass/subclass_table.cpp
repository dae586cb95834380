#include "controls/subclass/subclass_table.h"

#include "controls/subclass/subclass_proc.h"
#include "platform/user/windows/window.h"

namespace subclass {
namespace {

SubclassTable rows;

// The row each window was last found in (index + 1, 0: none), by handle, so
// that every message to a hooked window does not search the table. Rows are
// written in place, so a remembered row counts only while it still names the
// window; a window is named by one row at most, so that row is the first.
std::array<std::uint16_t, kTableRows> rowSeenFor{};

template <class Match>
SubclassEntry* firstRow(Match match) {
  for (SubclassEntry& row : rows) {
    if (match(row)) return &row;
  }
  return nullptr;
}

}  // namespace

SubclassTable& table() { return rows; }

SubclassEntry* rowOfControl(HCTL hctl) {
  return firstRow([hctl](const SubclassEntry& r) { return r.Control == hctl; });
}

SubclassEntry* rowOfTarget(HWND target) {
  std::uint16_t& seen = rowSeenFor[target % kTableRows];
  if (target != 0 && seen != 0 && rows[seen - 1u].Target == target) return &rows[seen - 1u];
  SubclassEntry* row = firstRow([target](const SubclassEntry& r) { return r.Target == target; });
  if (row) seen = static_cast<std::uint16_t>(row - rows.data() + 1);
  return row;
}

SubclassEntry* freeRow() {
  return firstRow([](const SubclassEntry& r) { return r.Control == 0; });
}

bool hook(HWND target) {
  if (!IsWindow(target)) return false;
  SubclassEntry* row = rowOfTarget(target);
  if (!row || row->Control == 0 || row->PreviousProc != 0) return false;
  row->PreviousProc = SetWindowLong(target, GWL_WNDPROC, &SUBCLASSPROC);
  return true;
}

void unhook(HWND target, HCTL hctl) {
  *static_cast<WORD*>(VBDerefControl(hctl)) = 0;
  SubclassEntry* row = rowOfTarget(target);
  if (!row || row->PreviousProc == 0) return;
  if (IsWindow(target)) SetWindowLong(target, GWL_WNDPROC, row->PreviousProc);
  row->Target = 0;
  row->PreviousProc = 0;
}

}  // namespace subclass
