// A control library's resources, found by type and id: the library exports
// RESOURCETABLE, which hosts look up by name like the other entry points.
#pragma once

#include <cstdint>

#include "platform/base/win16.h"

constexpr WORD RT_BITMAP = 2;

struct RESOURCEENTRY {
  WORD type = 0;  // 0 ends the table
  WORD id = 0;
  const BYTE* bytes = nullptr;  // a .bmp file for RT_BITMAP
  DWORD size = 0;
};

using PFN_RESOURCETABLE = const RESOURCEENTRY* (*)();
