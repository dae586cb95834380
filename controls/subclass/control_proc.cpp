#include "controls/subclass/control_proc.h"

#include "controls/subclass/error_messages.h"
#include "controls/subclass/model.h"
#include "controls/subclass/subclass_proc.h"
#include "controls/subclass/subclass_table.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/messages/messages.h"

namespace subclass {
namespace {

WORD& subClassHwndOf(HCTL hctl) { return *static_cast<WORD*>(VBDerefControl(hctl)); }

LONG created(HCTL hctl, HWND hwnd, WPARAM wp, LPARAM lp) {
  SubclassEntry* row = freeRow();
  if (!row) {
    showError(hwnd, kTableFull);
    // Zero from WM_NCCREATE stops the creation, so the control gets no window.
    return 0;
  }
  *row = SubclassEntry{hctl, 0, 0, hwnd};
  subClassHwndOf(hctl) = 0;
  return VBDefControlProc(hctl, hwnd, WM_NCCREATE, wp, lp);
}

void destroyed(HCTL hctl) {
  SubclassEntry* row = rowOfControl(hctl);
  if (!row) return;
  // Must come before the row is cleared: unhook finds the row by its Target and needs the previous
  // procedure kept there.
  if (row->Target) unhook(row->Target, hctl);
  *row = SubclassEntry{};
}

void raiseAfterMsg(HCTL hctl, HGLOBAL block) {
  auto* data = static_cast<AfterMsgData*>(GlobalLock(block));
  if (data) {
    // Last parameter first, the reverse of the declared order. They point into the block, which
    // therefore stays locked until the event returns.
    EVENTSLOT pointers[3] = {reinterpret_cast<EVENTSLOT>(&data->lp), reinterpret_cast<EVENTSLOT>(&data->wp),
                             reinterpret_cast<EVENTSLOT>(&data->post)};
    VBFireEvent(hctl, kAfterMsg, pointers);
  }
  GlobalUnlock(block);
  GlobalFree(block);
}

// A window is named by at most one control: a handle another row already names
// is refused and this row names nothing, so the row that holds a window's hook
// is always the first, and only, row found for it.
bool namedElsewhere(HWND target, const SubclassEntry& own) {
  for (const SubclassEntry& row : table()) {
    if (&row != &own && row.Control != 0 && row.Target == target) return true;
  }
  return false;
}

void setSubClassHwnd(HCTL hctl, HWND hwnd, HWND target) {
  if (VBGetMode() == MODE_DESIGN) return;
  SubclassEntry* row = rowOfControl(hctl);
  if (!row) return;
  if (row->Target) {
    unhook(row->Target, hctl);
    subClassHwndOf(hctl) = target;  // the unhook cleared the value the host had just stored
  }
  if (target && namedElsewhere(target, *row)) {
    row->Target = 0;
    row->ControlWindow = hwnd;
    subClassHwndOf(hctl) = 0;
    showError(hwnd, kCannotHook);
    return;
  }
  row->Target = target;
  row->ControlWindow = hwnd;
  // hook also returns false for 0, so a plain unhook has to leave here before the message box.
  if (hook(target) || target == 0) return;
  showError(hwnd, kCannotHook);
}

}  // namespace
}  // namespace subclass

using namespace subclass;

LONG UVEKSC2CTLPROC(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: return created(hctl, hwnd, wp, lp);
    case WM_DESTROY: destroyed(hctl); break;
    case UM_BEFOREMSG:
      if (MessageParams* params = currentParams()) VBFireEvent(hctl, kBeforMsg, params->pointers);
      return 0;
    case UM_AFTERMSG: raiseAfterMsg(hctl, wp); return 0;
    case VBM_GETPROPERTY:
      if (wp != kSubClassHwnd) break;
      *reinterpret_cast<std::int32_t*>(lp) = subClassHwndOf(hctl);
      return 0;
    case VBM_SETPROPERTY:
      if (wp != kSubClassHwnd) break;
      setSubClassHwnd(hctl, hwnd, static_cast<HWND>(lp & 0xFFFF));
      return 0;
    default: break;
  }
  return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}
