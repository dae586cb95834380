#include <gtest/gtest.h>

#include <filesystem>

#include "platform/boot/system_setup.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/drives.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

namespace boot {
namespace {

using base::testing::TempDir;
using base::testing::writeAll;

TEST(SystemSetup, TheDesktopShowsTheWallpaperWinIniNames) {
  TempDir c;
  std::filesystem::create_directories(c / "WINDOWS");
  // A 1x1 24-bit bitmap.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0x30, 0x60, 0x90, 0};
  writeAll(c / "WINDOWS/DOT.BMP", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  writeAll(c / "WINDOWS/WIN.INI", "[Desktop]\r\nWallpaper=C:\\WINDOWS\\DOT.BMP\r\nTileWallpaper=1\r\n");
  user::resetSystem();
  kernel::Drives::system().reset();
  Options options;
  options.headless = true;
  options.screenWidth = 64;
  options.screenHeight = 48;
  std::vector<std::string> warnings;
  ASSERT_EQ(setUpSystem(options, {{'C', c.path(), "--drive"}}, warnings), "");
  EXPECT_EQ(user::wallpaperPath(), "C:\\WINDOWS\\DOT.BMP");
  EXPECT_EQ(user::wallpaperMode(), gdi::WallpaperMode::Tile);
  user::resetSystem();
  gdi::Screen::system().reset();
  kernel::Drives::system().reset();
}

}  // namespace
}  // namespace boot
