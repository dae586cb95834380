/*
 * Checks the life of global memory blocks, from GlobalAlloc through counted locks to GlobalFree.
 * The blocks belong to one GlobalMemory for the process, which the fixture resets before each test
 * so that no handle carries over.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/global_memory.h"

namespace {

class GlobalMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { kernel::GlobalMemory::system().reset(); }
};

TEST_F(GlobalMemoryTest, MoveableSharedBlockIsZeroedAndKeepsItsAddressAcrossLocks) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 20);
  ASSERT_NE(mem, 0);
  EXPECT_EQ(GlobalSize(mem), 20u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(mem));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(bytes[i], 0);
  std::memcpy(bytes, "\x04\x00\xFC\xEF", 4);
  EXPECT_EQ(GlobalLock(mem), bytes);
  // The low bits hold the lock count, 2 after two locks; GMEM_ZEROINIT is not reported back.
  EXPECT_EQ(GlobalFlags(mem), GMEM_DDESHARE | 2u);
  EXPECT_TRUE(GlobalUnlock(mem));   // one lock left
  EXPECT_FALSE(GlobalUnlock(mem));  // now unlocked
  EXPECT_FALSE(GlobalUnlock(mem));  // never below zero
  EXPECT_EQ(std::memcmp(GlobalLock(mem), "\x04\x00\xFC\xEF", 4), 0);
}

TEST_F(GlobalMemoryTest, DoubleFreeAndStaleHandlesFailCleanly) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 16);
  GlobalLock(mem);
  // GlobalFree returns 0 on success and the handle itself on failure, so the second call gives mem
  // back.
  EXPECT_EQ(GlobalFree(mem), 0);  // a locked block is freed too
  EXPECT_EQ(GlobalFree(mem), mem);
  EXPECT_EQ(GlobalLock(mem), nullptr);
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GlobalSize(mem), 0u);
  EXPECT_EQ(GlobalFlags(mem), 0u);
  // The freed handle is not handed out again at once.
  HGLOBAL next = GlobalAlloc(GMEM_FIXED, 16);
  EXPECT_NE(next, mem);
  EXPECT_EQ(GlobalFree(mem), mem);
  EXPECT_EQ(GlobalSize(next), 16u);
}

TEST_F(GlobalMemoryTest, EmptyAndOversizedRequests) {
  // A moveable request for 0 bytes gives a handle without memory, marked as discarded; a fixed one
  // gives no handle.
  HGLOBAL discarded = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(discarded, 0);
  EXPECT_EQ(GlobalLock(discarded), nullptr);
  EXPECT_EQ(GlobalFlags(discarded) & GMEM_DISCARDED, GMEM_DISCARDED);
  EXPECT_EQ(GlobalFree(discarded), 0);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), 0);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x7FFFFFFF), 0);
}

TEST_F(GlobalMemoryTest, FixedBlockLocksWithoutCounting) {
  HGLOBAL mem = GlobalAlloc(GMEM_FIXED, 8);
  EXPECT_NE(GlobalLock(mem), nullptr);
  // The lock leaves the count at 0, so GlobalUnlock has nothing to take down.
  EXPECT_EQ(GlobalFlags(mem) & GMEM_LOCKCOUNT, 0u);
  EXPECT_FALSE(GlobalUnlock(mem));
}

}  // namespace
