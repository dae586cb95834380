#include "platform/boot/host_wallpaper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "platform/base/testing/temp_dir.h"

namespace boot {
namespace {

TEST(HostWallpaperSetting, TheLineOfLauncherIni) {
  std::vector<std::string> warnings;
  EXPECT_EQ(hostWallpaperSetting("# mine\n host-wallpaper = xfce \r\n", "l.ini", warnings), "xfce");
  EXPECT_EQ(hostWallpaperSetting("host-wallpaper = layer-shell\n", "l.ini", warnings), "layer-shell");
  EXPECT_TRUE(warnings.empty());
  // A comment after the value, and any case.
  for (const char* line : {"host-wallpaper = off  # keep mine", "host-wallpaper = Off", "HOST-WALLPAPER=OFF;x"})
    EXPECT_EQ(hostWallpaperSetting(line, "l.ini", warnings), "off") << line;
  EXPECT_EQ(hostWallpaperSetting("host-wallpaper = GNOME # at work\n", "l.ini", warnings), "gnome");
  EXPECT_TRUE(warnings.empty());
  // A value that cannot be read keeps the desktop off: the user meant to set something.
  EXPECT_EQ(hostWallpaperSetting("host-wallpaper = windows\nwallpaper = x\n", "l.ini", warnings), "off");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0],
            "l.ini:1: host-wallpaper wants auto, off, x11, gnome, cinnamon, mate, xfce, kde, sway or "
            "layer-shell, not \"windows\"; your desktop is left alone");
  EXPECT_EQ(warnings[1], "l.ini:2: unknown setting \"wallpaper = x\"");
}

// The option, else in a window the file's line, else auto in a window and
// off headless; auto takes the session's desktop.
TEST(HostWallpaperSetting, WhichBackendARunUses) {
  base::testing::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  setenv("DISPLAY", ":7", 1);
  // Clears what the session running the tests may have set, so that only the values given here
  // decide.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("XDG_SESSION_TYPE");
  unsetenv("SWAYSOCK");
  setenv("XDG_CURRENT_DESKTOP", "MATE", 1);
  // Parses the arguments and looks at launcher.ini anew on each call, so a file rewritten between
  // two calls takes effect.
  auto chosen = [](std::vector<std::string> args) {
    std::vector<std::string> warnings;
    return chosenHostBackend(parseOptions(args).options, warnings);
  };
  EXPECT_EQ(chosen({}), "mate");
  EXPECT_EQ(chosen({"--headless"}), "");
  EXPECT_EQ(chosen({"--headless", "--host-wallpaper=auto"}), "mate");
  mkdir((config.path() + "/tessivo").c_str(), 0755);
  base::testing::writeAll(config.path() + "/tessivo/launcher.ini", "host-wallpaper = off\n");
  EXPECT_EQ(chosen({}), "");
  EXPECT_EQ(chosen({"--host-wallpaper=x11"}), "x11");
  base::testing::writeAll(config.path() + "/tessivo/launcher.ini", "host-wallpaper = gnome\n");
  EXPECT_EQ(chosen({}), "gnome");
  EXPECT_EQ(chosen({"--headless"}), "");
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("DISPLAY");
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace boot
