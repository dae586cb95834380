/*
 * Builds a drop handle directly with shell::makeDrop, with no window or message involved, and
 * reads it back through the Drag calls. The handle lives in global memory, so the heap is reset
 * first and the handle is dead after DragFinish.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/global_memory.h"
#include "platform/shell/shell.h"

namespace {

TEST(DropHandle, AnswersCountPathsAndPointAndIsFreedByDragFinish) {
  kernel::GlobalMemory::system().reset();
  HDROP drop = shell::makeDrop(POINT{10, -3}, true, {"C:\\WINDOWS\\LEAVES.BMP", "C:\\表\\ソ.BMP"});
  ASSERT_NE(drop, 0);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);

  char buffer[256];
  struct Case {
    UINT index;
    UINT size;
    const char* expected;
  } cases[] = {
      {0, sizeof buffer, "C:\\WINDOWS\\LEAVES.BMP"},
      {1, sizeof buffer, "C:\\表\\ソ.BMP"},
      {1, 5, "C:\\"},  // 4 bytes of room: never half of "表"
      {1, 6, "C:\\表"},
      {1, 1, ""},
      {2, sizeof buffer, ""},
  };
  for (const auto& c : cases) {
    // Refilled before each case, so a terminator found at buffer[n] was written by this call and
    // not left by the one before.
    std::string(sizeof buffer - 1, '#').copy(buffer, sizeof buffer);
    UINT n = DragQueryFile(drop, c.index, buffer, c.size);
    EXPECT_EQ(std::string(buffer, n), c.expected) << c.index << " " << c.size;
    // Index 2 is past the two paths, so only its returned length of 0 is checked.
    if (c.size > 0 && c.index < 2) {
      EXPECT_EQ(buffer[n], '\0');
    }
  }
  EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), std::string("C:\\表\\ソ.BMP").size());

  POINT at;
  EXPECT_FALSE(DragQueryPoint(drop, &at));  // outside the client area
  EXPECT_EQ(at, (POINT{10, -3}));
  EXPECT_EQ(GlobalFlags(drop) & GMEM_DDESHARE, GMEM_DDESHARE);

  DragFinish(drop);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u);
  EXPECT_FALSE(DragQueryPoint(drop, &at));
}

}  // namespace
