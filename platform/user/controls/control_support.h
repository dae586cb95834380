// What every standard control needs: its own state kept per window, the
// notifications to its parent, the parent's colours, its font.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/win16.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/windows/window.h"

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

// What the state of every standard control holds besides its own.
struct ControlState {
  HFONT font = 0;  // from WM_SETFONT; 0 draws in the DC's font
};

// The messages the standard controls answer alike: the state dropped at
// WM_NCDESTROY, WM_PAINT through `paint(hdc)`, no erase (each control fills its
// own background), WM_SETFONT and WM_GETFONT, a repaint when enabled or given
// new text. Everything else goes to DefWindowProc.
template <class State, class Paint>
LRESULT commonControlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, State& s, Paint&& paint) {
  switch (msg) {
    case WM_NCDESTROY: ControlStates<State>::system().destroy(hwnd); return DefWindowProc(hwnd, msg, wp, lp);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      paint(hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      s.font = static_cast<HFONT>(wp);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return s.font;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// The height of a line of text in the control's font (at least 1).
int controlLineHeight(HWND hwnd, HFONT font);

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
