/*
 * Checks how the default drive directory follows the environment, and that preparing a drive fills
 * an empty place, keeps an existing WIN.INI and reports failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/testing/temp_dir.h"
#include "platform/boot/user_drive.h"

namespace boot {
namespace {

using base::testing::readAll;
using base::testing::TempDir;
using base::testing::writeAll;

TEST(UserDrive, FollowsXdgDataHomeThenHome) {
  setenv("XDG_DATA_HOME", "/data/me", 1);
  EXPECT_EQ(defaultDriveCDirectory(), "/data/me/tessivo/drive_c");
  // A relative XDG_DATA_HOME does not count, as the XDG rules say.
  setenv("XDG_DATA_HOME", "relative", 1);
  // HOME must be set here, since its value goes straight into a std::string.
  EXPECT_EQ(defaultDriveCDirectory(), std::string(std::getenv("HOME")) + "/.local/share/tessivo/drive_c");
  unsetenv("XDG_DATA_HOME");
}

TEST(UserDrive, FirstStartMakesWindowsAndWinIniAndLaterStartsKeepThem) {
  TempDir root;
  // Neither level exists yet, so the parent directories have to be created too.
  std::string c = root / "tessivo/drive_c";
  ASSERT_EQ(prepareDriveC(c), "");
  std::string winIni = c + "/WINDOWS/WIN.INI";
  std::string fresh = readAll(winIni);
  EXPECT_NE(fresh.find("[Desktop]\r\n"), std::string::npos);
  EXPECT_NE(fresh.find("Wallpaper=(なし)\r\n"), std::string::npos);

  // This text differs from the built-in one, so a second start that rewrote the file would show.
  writeAll(winIni, "[Desktop]\r\nWallpaper=C:\\WINDOWS\\MINE.BMP\r\n");
  ASSERT_EQ(prepareDriveC(c), "");
  EXPECT_EQ(readAll(winIni), "[Desktop]\r\nWallpaper=C:\\WINDOWS\\MINE.BMP\r\n");
}

TEST(UserDrive, UnwritablePlaceIsReported) {
  TempDir root;
  // A regular file as the parent makes directory creation fail even for root, whom permissions
  // would not stop.
  writeAll(root / "file", "x");
  EXPECT_NE(prepareDriveC(root / "file/drive_c"), "");
}

}  // namespace
}  // namespace boot
