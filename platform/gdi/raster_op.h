// Raster operations evaluated from their truth tables, so every code works.
#pragma once

#include <cstdint>

#include "platform/base/win16.h"

namespace gdi {

// The truth table of a ternary raster operation: bit (P<<2 | S<<1 | D) of
// the result says what pattern P, source S and destination D give.
constexpr BYTE ropTable(DWORD rop) { return static_cast<BYTE>((rop >> 16) & 0xFF); }
constexpr BYTE kSrcCopyTable = 0xCC;
constexpr BYTE kPatCopyTable = 0xF0;
constexpr bool ropUsesSource(BYTE table) { return ((table >> 2) & 0x33) != (table & 0x33); }
constexpr bool ropUsesPattern(BYTE table) { return ((table >> 4) & 0x0F) != (table & 0x0F); }
constexpr bool ropUsesDestination(BYTE table) { return ((table >> 1) & 0x55) != (table & 0x55); }

// Applies `table` bit by bit to 24-bit pixels.
constexpr std::uint32_t applyRop3(BYTE table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (table) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return p ^ d;
    case 0x33: return ~s & 0xFFFFFF;
    default: break;
  }
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (table & (1 << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

// A pen's binary operation (R2_BLACK 1 ... R2_WHITE 16) as a ternary table in
// pattern (the pen) and destination. Out-of-range codes copy the pen.
constexpr BYTE rop2Table(int rop2) {
  if (rop2 < 1 || rop2 > 16) rop2 = 13;
  int code = rop2 - 1;  // bit (P<<1 | D)
  BYTE table = 0;
  for (int i = 0; i < 8; ++i) {
    int p = (i >> 2) & 1, d = i & 1;
    if (code & (1 << ((p << 1) | d))) table = static_cast<BYTE>(table | (1 << i));
  }
  return table;
}

}  // namespace gdi
