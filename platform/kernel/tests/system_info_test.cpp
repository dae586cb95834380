/*
 * Checks the system queries a program makes: mode flags, free memory, free resources and the two
 * directory calls. Most answers are steered through the SystemInfo and WindowsDirectory
 * singletons, then read back through the public functions. Since those objects outlive a test,
 * their settings have to be undone each time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/system_info.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/kernel/windows_dir.h"

namespace {

using kernel::ResourceUse;
using kernel::SystemInfo;

// Resets on both sides, so a test neither inherits a mode, fixed size or gauge nor leaves one
// behind.
class SystemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { SystemInfo::system().reset(); }
  void TearDown() override { SystemInfo::system().reset(); }
};

TEST_F(SystemInfoTest, ReportsEnhancedModeUnlessSetToStandard) {
  DWORD flags = GetWinFlags();
  EXPECT_EQ(flags & (WF_ENHANCED | WF_PMODE | WF_CPU486), WF_ENHANCED | WF_PMODE | WF_CPU486);
  EXPECT_EQ(flags & WF_STANDARD, 0u);
  SystemInfo::system().setMode(kernel::WindowsMode::Standard);
  EXPECT_EQ(GetWinFlags() & (WF_ENHANCED | WF_STANDARD), WF_STANDARD);
}

TEST_F(SystemInfoTest, FreeSpaceComesFromTheHostUnlessFixed) {
  DWORD host = GetFreeSpace(0);
  EXPECT_GT(host, 1024u * 1024u);  // any host that runs this has a megabyte to spare
  SystemInfo::system().setFreeSpace(1536);
  EXPECT_EQ(GetFreeSpace(0), 1536u);
  // An empty optional lifts the fixed size, and the host's figure is used again.
  SystemInfo::system().setFreeSpace(std::nullopt);
  EXPECT_GT(GetFreeSpace(0), 1024u * 1024u);
}

TEST_F(SystemInfoTest, ResourcesArePercentFreeOfTheFullerTable) {
  // With no gauge set, everything counts as free.
  EXPECT_EQ(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), 100u);
  // A gauge gives the amount used and then the total: 300 of 1000 used leaves 70 percent free.
  SystemInfo::system().setResourceGauge(GFSR_GDIRESOURCES, [] { return ResourceUse{300, 1000}; });
  SystemInfo::system().setResourceGauge(GFSR_USERRESOURCES, [] { return ResourceUse{155, 1000}; });
  EXPECT_EQ(GetFreeSystemResources(GFSR_GDIRESOURCES), 70u);
  EXPECT_EQ(GetFreeSystemResources(GFSR_USERRESOURCES), 84u);  // 84.5 rounds down
  // The system figure is the lower of the two, here 70 out of 70 and 84.
  EXPECT_EQ(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), 70u);
  // More in use than the table holds gives 0, not a negative number wrapped into a huge unsigned
  // one.
  SystemInfo::system().setResourceGauge(GFSR_USERRESOURCES, [] { return ResourceUse{2000, 1000}; });
  EXPECT_EQ(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), 0u);
}

TEST(WindowsDirectory, CopiesWhenTheBufferHoldsItAndReportsTheSizeNeededOtherwise) {
  kernel::testing::ScratchDrive drive;
  char buffer[255];
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  std::memset(buffer, '#', sizeof buffer);
  // "C:\WINDOWS" has 10 characters and needs 11 bytes with its zero, so a size of 10 just fails
  // and the "#" filling stays.
  EXPECT_EQ(GetWindowsDirectory(buffer, 10), 11u);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(kernel::WindowsDirectory::system().hostPath(), drive.host("WINDOWS"));

  kernel::WindowsDirectory::system().set("C:\\");  // a root: no second "\"
  EXPECT_EQ(kernel::WindowsDirectory::system().file("TESSIVOW.INI"), "C:\\TESSIVOW.INI");
  kernel::WindowsDirectory::system().set("");
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 0u);
  // Needed here because ScratchDrive resets this object only when constructed, so the empty path
  // would stay set for later tests.
  kernel::WindowsDirectory::system().reset();
}

}  // namespace
