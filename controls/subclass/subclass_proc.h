// The procedure put on hooked windows, and the BeforMsg variables of the
// message it is handling.
#pragma once

#include "controls/host/control_interface.h"

extern "C" __attribute__((visibility("default"))) LRESULT SUBCLASSPROC(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

namespace subclass {

constexpr UINT UM_BEFOREMSG = 0x0402;  // sent to the control window: raise BeforMsg
constexpr UINT UM_AFTERMSG = 0x0403;   // posted: raise AfterMsg from the block in wParam

// BeforMsg's parameters, and the pointers the event gets, last parameter first.
struct MessageParams {
  std::int16_t hwindow = 0;
  std::int16_t msg = 0;
  std::int16_t wp = 0;
  std::int32_t lp = 0;
  std::int16_t post = 0;
  std::int32_t Retcod = -1;
  EVENTSLOT pointers[6] = {};
};

// The variables of the innermost hooked message being handled; null when none.
MessageParams* currentParams();

// AfterMsgBlock: 20 bytes of shared global memory, post, wp and lp first.
constexpr DWORD kAfterMsgBlockSize = 20;
#pragma pack(push, 2)
struct AfterMsgData {
  std::int16_t post;
  std::int16_t wp;
  std::int32_t lp;
};
#pragma pack(pop)
static_assert(sizeof(AfterMsgData) == 8);

}  // namespace subclass
