// Pixels stored three bytes each, blue, green, red (24-bit bitmaps), widened
// to the surfaces' 0x00RRGGBB.
#pragma once

#include <cstdint>

namespace gdi {

// Reads exactly 3 * count bytes.
void widenBgr(const std::uint8_t* bgr, std::uint32_t* out, int count);

}  // namespace gdi
