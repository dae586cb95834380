/*
 * Runs setUpSystem on a temporary folder mapped as drive C and checks what the start makes of the
 * files in its WINDOWS directory. The window system, the screen and the drive table are
 * process-wide, so each test resets the user system and the drives before the setup and all three
 * after it. Without that, a test would see the wallpaper or drive C of the one before.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/boot/system_setup.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/scratch_files.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/user.h"

namespace boot {
namespace {

using base::testing::TempDir;
using base::testing::writeAll;

TEST(SystemSetup, TheDesktopShowsTheWallpaperWinIniNames) {
  TempDir c;
  std::filesystem::create_directories(c / "WINDOWS");
  // A 1x1 24-bit bitmap.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40,   0,    0,    0, 1, 0,
                               0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,    0,    0,    0, 0, 0,
                               0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0x30, 0x60, 0x90, 0};
  // The length is passed because the array holds zero bytes; a string built from the pointer alone
  // would end at the first one.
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

// A run killed while it rewrote WIN.INI left its scratch file: the next start
// removes it, and keeps what a running instance writes and the user's files.
TEST(SystemSetup, ScratchFilesOfAKilledRunAreRemovedAtTheStart) {
  TempDir c;
  std::filesystem::create_directories(c / "WINDOWS");
  writeAll(c / "WINDOWS/WIN.INI", "[Desktop]\r\n");
  writeAll(c / "WINDOWS/.~NOTES.TXT", "the user's own");
  // The child stands for the run that dies. SIGKILL cannot be caught, so no destructor or exit
  // handler gets to remove its scratch file.
  pid_t killed = fork();
  if (killed == 0) {
    std::string scratch;
    kernel::makeScratchBeside(c / "WINDOWS/WIN.INI", scratch);
    raise(SIGKILL);
  }
  // Returns once the child is dead, so its scratch file is already orphaned when the setup looks
  // at the folder.
  waitpid(killed, nullptr, 0);
  std::string running;
  // Only the descriptor is closed: the file stays, made by this test process, which is still alive
  // and so plays the running instance.
  close(kernel::makeScratchBeside(c / "WINDOWS/SYSTEM.INI", running));
  user::resetSystem();
  kernel::Drives::system().reset();
  Options options;
  options.headless = true;
  std::vector<std::string> warnings;
  ASSERT_EQ(setUpSystem(options, {{'C', c.path(), "--drive"}}, warnings), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(c / "WINDOWS")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  // Directory order is unspecified, hence the sort. Names starting with a dot come before
  // "WIN.INI", and `running` is a whole path, so it is cut after its last slash.
  EXPECT_EQ(names, (std::vector<std::string>{".~NOTES.TXT", running.substr(running.rfind('/') + 1), "WIN.INI"}));
  user::resetSystem();
  gdi::Screen::system().reset();
  kernel::Drives::system().reset();
}

}  // namespace
}  // namespace boot
