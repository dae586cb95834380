// A window's paint cycle seen from its procedure.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/tests/user_fixture.h"

namespace user::testing {

// Remembers the rcPaint of every WM_PAINT a window gets, painting its client red.
struct PaintRecorder {
  std::vector<RECT> painted;
  Handler handler() {
    return [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      painted.push_back(ps.rcPaint);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      RECT c;
      GetClientRect(h, &c);
      FillRect(hdc, &c, red);
      DeleteObject(red);
      EndPaint(h, &ps);
      return 0;
    };
  }
};

}  // namespace user::testing
