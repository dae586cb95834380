#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/bgr_pixels.h"

namespace gdi {
namespace {

// Every length, so that the four-at-a-time steps and the pixels after them
// all meet a reference, and nothing past the pixels is written.
TEST(BgrPixels, WidenEveryLengthToRgbWithoutTouchingPastTheEnd) {
  for (int count = 0; count <= 40; ++count) {
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(count) * 3);
    for (std::size_t i = 0; i < bgr.size(); ++i) bgr[i] = static_cast<std::uint8_t>(i * 37 + count);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count) + 1, 0xDEADBEEF);
    widenBgr(bgr.data(), out.data(), count);
    for (int i = 0; i < count; ++i) {
      std::uint32_t expected = bgr[3 * i] | bgr[3 * i + 1] << 8 | bgr[3 * i + 2] << 16;
      ASSERT_EQ(out[static_cast<std::size_t>(i)], expected) << count << " pixels, pixel " << i;
    }
    EXPECT_EQ(out.back(), 0xDEADBEEFu) << count;
  }
}

}  // namespace
}  // namespace gdi
