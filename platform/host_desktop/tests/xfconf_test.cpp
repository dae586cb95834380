// Xfce's backdrops through the real xfconfd on a private session bus.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

class Xfconf : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", home / "config"}, {"HOME", home.path()}};
  testing::SessionBus bus = testing::startSessionBus(env);
  std::string folder = home / "wallpapers";

  void SetUp() override { env["DBUS_SESSION_BUS_ADDRESS"] = bus.address; }

  std::string query(const std::string& property) {
    testing::Ran ran = testing::run({"xfconf-query", "-c", "xfce4-desktop", "-p", property}, env);
    if (ran.status != 0) return "(unset)";
    return ran.output.substr(0, ran.output.find_last_not_of('\n') + 1);
  }
  void create(const std::string& property, const char* type, const std::string& value) {
    ASSERT_EQ(testing::run({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type, "-s", value}, env)
                  .status,
              0);
  }
  int show(const HostWallpaper& w) {
    return testing::inChild(env, [&] {
      Bridge bridge("xfce", makeBackend("xfce"), folder);
      bridge.show(w);
      if (bridge.resting()) throw Failure("the bridge failed");
    });
  }
};

// Every monitor's workspace backdrop takes the picture, centred or tiled, and
// the colour alone when it is removed; the restore puts back each value and
// removes the properties that were not there.
TEST_F(Xfconf, EveryBackdropShowsTheWallpaperAndTheRestorePutsThemBack) {
  const std::string first = "/backdrop/screen0/monitorVirtual-1/workspace0", second = "/backdrop/screen0/monitor1/workspace0";
  create(first + "/last-image", "string", "/home/me/own.png");
  create(first + "/image-style", "int", "5");
  create(second + "/last-image", "string", "/home/me/other.png");
  create("/backdrop/single-workspace-mode", "bool", "true");
  gdi::Surface picture(3, 3, 0x123456);

  ASSERT_EQ(show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0xFF0000}), 0);
  const std::string shown = query(first + "/last-image");
  EXPECT_TRUE(shown.starts_with(folder + "/wallpaper-")) << shown;
  EXPECT_EQ(query(second + "/last-image"), shown);
  EXPECT_EQ(query(first + "/image-style"), "1");
  EXPECT_EQ(query(first + "/color-style"), "0");
  ASSERT_EQ(show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0xFF0000}), 0);
  EXPECT_EQ(query(second + "/image-style"), "2");
  ASSERT_EQ(show(HostWallpaper{nullptr, gdi::WallpaperMode::Centre, 0xFF0000}), 0);
  EXPECT_EQ(query(first + "/image-style"), "0");
  EXPECT_NE(query(first + "/rgba1").find("1.0"), std::string::npos) << query(first + "/rgba1");

  ASSERT_EQ(testing::inChild(env, [&] {
              bool ok = false;
              restoreHostDesktops(folder, ok);
              if (!ok) throw Failure("the restore failed");
            }),
            0);
  EXPECT_EQ(query(first + "/last-image"), "/home/me/own.png");
  EXPECT_EQ(query(first + "/image-style"), "5");
  EXPECT_EQ(query(second + "/last-image"), "/home/me/other.png");
  EXPECT_EQ(query(second + "/image-style"), "(unset)");
  EXPECT_EQ(query(first + "/rgba1"), "(unset)");
}

// Each mode as xfdesktop's own image-style on every backdrop.
TEST_F(Xfconf, EachModeIsItsOwnImageStyle) {
  const std::string first = "/backdrop/screen0/monitorVirtual-1/workspace0", second = "/backdrop/screen0/monitor1/workspace0";
  create(first + "/last-image", "string", "/home/me/own.png");
  create(second + "/last-image", "string", "/home/me/other.png");
  gdi::Surface picture(3, 3, 0x123456);
  const std::pair<gdi::WallpaperMode, const char*> modes[] = {
      {gdi::WallpaperMode::Centre, "1"}, {gdi::WallpaperMode::Tile, "2"},    {gdi::WallpaperMode::Fill, "5"},
      {gdi::WallpaperMode::Fit, "4"},    {gdi::WallpaperMode::Stretch, "3"}, {gdi::WallpaperMode::Span, "6"}};
  for (const auto& [mode, style] : modes) {
    SCOPED_TRACE(style);
    ASSERT_EQ(show(HostWallpaper{&picture, mode, 0xFF0000}), 0);
    EXPECT_EQ(query(first + "/image-style"), style);
    EXPECT_EQ(query(second + "/image-style"), style);
  }
}

// No backdrop yet (xfdesktop never ran): a failure, and nothing is created.
TEST_F(Xfconf, NoBackdropIsAFailure) {
  gdi::Surface picture(3, 3, 0x123456);
  EXPECT_EQ(show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0}), 1);
  EXPECT_EQ(query("/backdrop/screen0/monitor0/workspace0/last-image"), "(unset)");
}

TEST_F(Xfconf, AStoppedBusIsAFailureWithinItsBound) {
  create("/backdrop/screen0/monitor0/workspace0/last-image", "string", "/home/me/own.png");
  gdi::Surface picture(3, 3, 0x123456);
  kill(bus.daemon->pid(), SIGSTOP);
  const int status = show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});  // unbounded, it never returns
  kill(bus.daemon->pid(), SIGCONT);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(query("/backdrop/screen0/monitor0/workspace0/last-image"), "/home/me/own.png");
}

}  // namespace
}  // namespace host_desktop
