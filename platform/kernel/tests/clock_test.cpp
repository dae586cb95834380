#include <gtest/gtest.h>

#include "platform/kernel/clock.h"

namespace {

TEST(Clock, VirtualClockStandsStillUntilAdvancedAndWraps) {
  auto& clock = kernel::Clock::system();
  clock.useVirtual(0x7FFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0x7FFFFFF0u);
  clock.advance(0x20);  // across the sign change of a 32-bit long
  EXPECT_EQ(GetTickCount(), 0x80000010u);
  EXPECT_EQ(kernel::tickDiff(GetTickCount(), 0x7FFFFFF0u), 0x20);
  clock.useVirtual(0xFFFFFFF0u);
  clock.advance(0x20);  // across the wrap
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_TRUE(kernel::tickReached(GetTickCount(), 0xFFFFFFFFu));
  EXPECT_FALSE(kernel::tickReached(0xFFFFFFFFu, GetTickCount()));
}

TEST(Clock, RealClockStartsAtTheChosenCount) {
  auto& clock = kernel::Clock::system();
  clock.useReal(5000);
  EXPECT_GE(GetTickCount(), 5000u);
  EXPECT_LT(GetTickCount(), 5000u + 60000u);
  clock.advance(100000);  // a real clock is not advanced by hand
  EXPECT_LT(GetTickCount(), 5000u + 60000u);
}

}  // namespace
