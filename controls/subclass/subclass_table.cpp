#include "controls/subclass/subclass_table.h"

#include "controls/subclass/subclass_proc.h"
#include "platform/user/window.h"

namespace subclass {
namespace {

SubclassTable rows;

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
  return firstRow([target](const SubclassEntry& r) { return r.Target == target; });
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
