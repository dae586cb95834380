// Mouse cursors.
#pragma once

#include <cstdint>

#include "platform/base/win16.h"

// LoadCursor(0, IDC_*): the system's cursors, named by small numbers passed as the name.
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(std::uintptr_t{32512});
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(std::uintptr_t{32513});
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(std::uintptr_t{32514});
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(std::uintptr_t{32515});
inline const char* const IDC_UPARROW = reinterpret_cast<const char*>(std::uintptr_t{32516});
inline const char* const IDC_SIZE = reinterpret_cast<const char*>(std::uintptr_t{32640});
inline const char* const IDC_ICON = reinterpret_cast<const char*>(std::uintptr_t{32641});
inline const char* const IDC_SIZENWSE = reinterpret_cast<const char*>(std::uintptr_t{32642});
inline const char* const IDC_SIZENESW = reinterpret_cast<const char*>(std::uintptr_t{32643});
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(std::uintptr_t{32644});
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(std::uintptr_t{32645});
inline const char* const IDC_NO = reinterpret_cast<const char*>(std::uintptr_t{32648});
inline const char* const IDC_HAND = reinterpret_cast<const char*>(std::uintptr_t{32649});

// inst 0 with an IDC_* value: a system cursor; any other name: 0 (programs' own cursors
// come from icons through user::cursorFromIcon).
HCURSOR LoadCursor(HINSTANCE inst, const char* name);
// Returns the previous cursor; 0 hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Display count: the cursor shows while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);

namespace user {

enum class SystemCursor { Arrow, IBeam, Wait, Cross, UpArrow, Size, SizeNWSE, SizeNESW, SizeWE, SizeNS, No, Hand };

// What the backends draw.
struct CursorShape {
  bool visible = true;
  bool isSystem = true;
  SystemCursor system = SystemCursor::Arrow;
  HICON icon = 0;  // when !isSystem: draw this icon
  POINT hotSpot;   // within the icon
};
CursorShape currentCursor();

// A cursor drawn as the given icon, with its hot spot.
HCURSOR cursorFromIcon(HICON icon, POINT hotSpot);

}  // namespace user
