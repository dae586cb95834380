#include "controls/subclass/subclass_proc.h"

#include <cstring>

#include "controls/subclass/error_messages.h"
#include "controls/subclass/subclass_table.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace subclass {
namespace {

constexpr UINT kAfterMsgFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;  // 0x2042

// Each hooked message has its own variables, so a message sent to the window
// from inside a BeforMsg handler cannot change what the outer message does.
MessageParams* current = nullptr;

class CurrentParams {
 public:
  explicit CurrentParams(MessageParams& p) : saved_(current) { current = &p; }
  ~CurrentParams() { current = saved_; }
  CurrentParams(const CurrentParams&) = delete;
  CurrentParams& operator=(const CurrentParams&) = delete;

 private:
  MessageParams* saved_;
};

void fill(MessageParams& p, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  p.Retcod = -1;
  p.post = 0;
  p.msg = static_cast<std::int16_t>(msg);
  p.lp = static_cast<std::int32_t>(lp);
  p.wp = static_cast<std::int16_t>(wp);
  p.hwindow = static_cast<std::int16_t>(hwnd);
  EVENTSLOT* slot = p.pointers;
  for (void* place : {static_cast<void*>(&p.Retcod), static_cast<void*>(&p.post), static_cast<void*>(&p.lp),
                      static_cast<void*>(&p.wp), static_cast<void*>(&p.msg), static_cast<void*>(&p.hwindow)})
    *slot++ = reinterpret_cast<EVENTSLOT>(place);
}

void postAfterMsg(const MessageParams& p, HWND controlWindow, LPARAM lp) {
  HGLOBAL block = GlobalAlloc(kAfterMsgFlags, kAfterMsgBlockSize);
  if (!block) return;
  AfterMsgData data{p.post, p.wp, p.lp};
  std::memcpy(GlobalLock(block), &data, sizeof data);
  GlobalUnlock(block);
  PostMessage(controlWindow, UM_AFTERMSG, block, lp);
}

LRESULT destroyed(SubclassEntry& row, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LONG previous = row.PreviousProc;
  if (IsWindow(hwnd) && previous) SetWindowLong(hwnd, GWL_WNDPROC, previous);
  row.Target = 0;
  row.PreviousProc = 0;
  return previous ? CallWindowProc(previous, hwnd, msg, wp, lp) : 0;
}

// The fault box is owned by the window: disabling and deactivating it sends
// the window messages, which must not open a box of their own.
LRESULT internalFault(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  static HWND reporting = 0;
  if (reporting == hwnd) return DefWindowProc(hwnd, msg, wp, lp);
  HWND outer = reporting;
  reporting = hwnd;
  showError(hwnd, kInternalFault);
  reporting = outer;
  return 0;
}

}  // namespace

MessageParams* currentParams() { return current; }

}  // namespace subclass

using namespace subclass;

LRESULT SUBCLASSPROC(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  SubclassEntry* row = rowOfTarget(hwnd);
  if (!row) return internalFault(hwnd, msg, wp, lp);
  if (msg == WM_DESTROY) return destroyed(*row, hwnd, msg, wp, lp);
  MessageParams params;
  fill(params, hwnd, msg, wp, lp);
  HWND controlWindow = row->ControlWindow;
  LONG previous = row->PreviousProc;
  {
    CurrentParams active(params);
    SendMessage(controlWindow, UM_BEFOREMSG, 0, 0);
  }
  if (params.post == -1) return params.Retcod;
  if (params.post <= -2) {
    postAfterMsg(params, controlWindow, lp);
    return params.Retcod;
  }
  if (params.post >= 1) postAfterMsg(params, controlWindow, lp);
  // Taken before the event: the handler may unhook the window, which clears the row.
  return previous ? CallWindowProc(previous, hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}
