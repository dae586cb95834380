// Pixels stored three bytes each, blue, green, red (24-bit bitmaps), widened
// to the surfaces' 0x00RRGGBB, and narrowed back.
#pragma once

#include <cstdint>

namespace gdi {

// Reads exactly 3 * count bytes.
void widenBgr(const std::uint8_t* bgr, std::uint32_t* out, int count);
// The other way: writes exactly 3 * count bytes.
void narrowToBgr(const std::uint32_t* pixels, std::uint8_t* bgr, int count);

}  // namespace gdi
