#include "platform/base/testing/host_programs.h"

#include <gtest/gtest.h>

#include "platform/base/testing/stalled_window_manager.h"

namespace {

using namespace base::testing;

// A window manager counts as started once it manages windows, not once it announces itself.
TEST(HostPrograms, AWindowManagerIsStartedOnceItManagesWindows) {
  if (!programExists("Xvfb") || !programExists("openbox")) GTEST_SKIP() << "Xvfb or openbox is not installed";
  XServer server = startXvfb("320x240x24");
  EXPECT_FALSE(managesWindows(server.display, 300)) << "with no window manager";
  {
    StalledWindowManager announcedOnly(server.display);
    EXPECT_FALSE(managesWindows(server.display, 500)) << "with one that announces itself and maps nothing";
  }
  std::unique_ptr<Process> openbox = startWindowManager(server.display);
  EXPECT_TRUE(managesWindows(server.display, 300));
}

}  // namespace
