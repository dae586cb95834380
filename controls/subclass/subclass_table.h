// The library-wide table of hooked windows, shared by every instance of the
// control in every program, and hooking and unhooking by it.
#pragma once

#include <array>
#include <cstdint>

#include "controls/host/control_interface.h"

namespace subclass {

struct SubclassEntry {
  HCTL Control = 0;       // 0: a free row
  HWND Target = 0;        // the window named by SubClassHwnd
  LONG PreviousProc = 0;  // its procedure before the hook; 0: not hooked
  HWND ControlWindow = 0;
};

constexpr std::size_t kTableRows = 500;
using SubclassTable = std::array<SubclassEntry, kTableRows>;
SubclassTable& table();

// First match from row 0; null when none.
SubclassEntry* rowOfControl(HCTL hctl);
SubclassEntry* rowOfTarget(HWND target);
SubclassEntry* freeRow();

// Replaces the window's procedure with SUBCLASSPROC for the row that names it.
bool hook(HWND target);
// SubClassHwnd reads 0 afterwards; the window gets its previous procedure back.
void unhook(HWND target, HCTL hctl);

}  // namespace subclass
