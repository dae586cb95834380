// What every standard control needs: its own state kept per window, the
// notifications to its parent, the parent's colours, its font.
#pragma once

#include <map>
#include <memory>

#include "platform/base/win16.h"

namespace user {

// The state of each window of one control class, made at WM_NCCREATE and
// dropped at WM_NCDESTROY. A new window with a handle seen before starts afresh.
template <class T>
class ControlStates {
 public:
  static ControlStates& system() {
    static ControlStates states;
    return states;
  }
  T& create(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<T>();
    return *slot;
  }
  T* find(HWND hwnd) const {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void destroy(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::map<HWND, std::unique_ptr<T>> states_;
};

// WM_COMMAND to the parent: wParam the id, lParam MAKELPARAM(hwnd, code).
void notifyParent(HWND hwnd, WORD code);
// WM_CTLCOLOR to the parent; sets the DC's colours and returns the brush to fill with.
HBRUSH controlColorBrush(HWND hwnd, HDC hdc, WORD ctlType);
DWORD windowStyle(HWND hwnd);
bool hasFocus(HWND hwnd);
// The window text as a string.
std::string windowText(HWND hwnd);
POINT pointFromLParam(LPARAM lp);
RECT clientRect(HWND hwnd);
// A letter key already acted on (an access key) may also have typed its
// character: that character, still queued, is taken away (ASCII case ignored).
void dropTypedCharacter(unsigned char foldedLetter);

}  // namespace user
