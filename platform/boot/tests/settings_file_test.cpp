// Settings files that are not files to read (a FIFO, a device through a link,
// one larger than the profiles' limit) are refused at the start, each with a
// line that names it, and never waited on nor read whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/base/testing/temp_dir.h"
#include "platform/boot/drive_settings.h"
#include "platform/boot/host_wallpaper.h"
#include "platform/boot/system_setup.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/profile.h"
#include "platform/user/user.h"

namespace boot {
namespace {

struct Unreadable {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* why;
};

const Unreadable kUnreadable[] = {
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
    {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
     "is not a regular file"},
    {"too large",
     [](const std::string& p) {
       base::testing::writeAll(p, "");
       ASSERT_EQ(truncate(p.c_str(), kernel::MaxProfileSize + 1), 0);
     },
     "is larger than 1048576 bytes"},
};

bool anyNames(const std::vector<std::string>& lines, const std::string& path, const std::string& why) {
  for (const std::string& line : lines)
    if (line.starts_with(path + " " + why)) return true;
  return false;
}

class UnreadableSettings : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  std::string folder = home / "config/tessivo";
  void SetUp() override {
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("DISPLAY", ":7", 1);
    setenv("XDG_CURRENT_DESKTOP", "MATE", 1);
  }
  void TearDown() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "XDG_CURRENT_DESKTOP"}) unsetenv(name);
  }
};

// launcher.ini: the host desktop is left alone, for what it says is not known.
TEST_F(UnreadableSettings, LauncherIniLeavesTheHostDesktopAlone) {
  for (const Unreadable& u : kUnreadable) {
    SCOPED_TRACE(u.name);
    const std::string path = folder + "/launcher.ini";
    std::filesystem::remove(path);
    u.make(path);
    std::vector<std::string> warnings;
    EXPECT_EQ(chosenHostBackend(parseOptions({}).options, warnings), "");
    EXPECT_TRUE(anyNames(warnings, path, u.why)) << ::testing::PrintToString(warnings);
  }
}

// One of the largest size still allowed is read.
TEST_F(UnreadableSettings, AFileOfTheLimitIsRead) {
  std::string text = "host-wallpaper = x11\n#";
  text.resize(kernel::MaxProfileSize, ' ');
  base::testing::writeAll(folder + "/launcher.ini", text);
  std::vector<std::string> warnings;
  EXPECT_EQ(chosenHostBackend(parseOptions({}).options, warnings), "x11");
  base::testing::TempDir c;
  std::filesystem::create_directories(c / "WINDOWS");
  base::testing::writeAll(c / "WINDOWS/WIN.INI", std::string(kernel::MaxProfileSize, ';'));
  user::resetSystem();
  kernel::Drives::system().reset();
  Options options;
  options.headless = true;
  EXPECT_EQ(setUpSystem(options, {{'C', c.path(), "--drive"}}, warnings), "");
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
  user::resetSystem();
  gdi::Screen::system().reset();
  kernel::Drives::system().reset();
}

// drives.ini: the default drives, and a drop's drive is not added to it.
TEST_F(UnreadableSettings, DrivesIniGivesTheDefaultDrivesAndIsNotWrittenTo) {
  for (const Unreadable& u : kUnreadable) {
    SCOPED_TRACE(u.name);
    const std::string path = driveSettingsPath();
    std::filesystem::remove(path);
    u.make(path);
    std::vector<std::string> warnings;
    Options options;
    std::vector<DriveEntry> drives = chosenDrives(options, warnings);
    EXPECT_TRUE(anyNames(warnings, path, u.why)) << ::testing::PrintToString(warnings);
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].letter, 'C');
    struct stat before {
    }, after{};
    lstat(path.c_str(), &before);
    EXPECT_NE(rememberDrive(path, 'D', "/tmp"), "");
    lstat(path.c_str(), &after);
    EXPECT_EQ(before.st_mode, after.st_mode);
    EXPECT_EQ(before.st_size, after.st_size);
  }
}

// A profile in the Windows folder is said at the start; the system goes on.
TEST_F(UnreadableSettings, AProfileIsSaidAtTheStart) {
  for (const Unreadable& u : kUnreadable) {
    SCOPED_TRACE(u.name);
    base::testing::TempDir c;
    std::filesystem::create_directories(c / "WINDOWS");
    u.make(c / "WINDOWS/WIN.INI");
    user::resetSystem();
    kernel::Drives::system().reset();
    Options options;
    options.headless = true;
    std::vector<std::string> warnings;
    EXPECT_EQ(setUpSystem(options, {{'C', c.path(), "--drive"}}, warnings), "");
    EXPECT_TRUE(anyNames(warnings, c / "WINDOWS/WIN.INI", u.why)) << ::testing::PrintToString(warnings);
  }
  user::resetSystem();
  gdi::Screen::system().reset();
  kernel::Drives::system().reset();
}

}  // namespace
}  // namespace boot
