// Xfce's backdrops through the real xfconfd on a private session bus.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/png_file.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

// Members are built in the order they are declared: env takes home's path, the bus starts with
// env, and folder lies under home. Moving one up would use another before it exists. They are
// destroyed in reverse, so the bus goes before home does.
class Xfconf : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", home / "config"}, {"HOME", home.path()}};
  testing::SessionBus bus = testing::startSessionBus(env);
  std::string folder = home / "wallpapers";

  // The address exists only once the bus runs, so it joins env here; commands and children started
  // later reach the private bus through it.
  void SetUp() override { env["DBUS_SESSION_BUS_ADDRESS"] = bus.address; }

  std::string query(const std::string& property) {
    testing::Ran ran = testing::run({"xfconf-query", "-c", "xfce4-desktop", "-p", property}, env);
    // Any non-zero exit reads as unset, a failed command as much as an absent property.
    if (ran.status != 0) return "(unset)";
    // When the output is empty or only newlines, npos + 1 wraps to 0 and the result is an empty
    // string.
    return ran.output.substr(0, ran.output.find_last_not_of('\n') + 1);
  }
  // The numbers of xfconf-query's listing of an array, one a line.
  static std::vector<double> channels(const std::string& listing) {
    std::vector<double> values;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      char* end = nullptr;
      double value = std::strtod(line.c_str(), &end);
      // A line counts only if strtod consumed all of it, which drops headings and blank lines.
      // Rounding to three decimals lets a stored fraction compare equal to a literal such as 0.2.
      if (end != line.c_str() && *end == '\0') values.push_back(std::round(value * 1000) / 1000);
    }
    return values;
  }
  // The ASSERT leaves only this helper: a property that could not be created marks the test
  // failed, but the test body goes on.
  void create(const std::string& property, const char* type, const std::string& value) {
    ASSERT_EQ(testing::run({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type, "-s", value}, env)
                  .status,
              0);
  }
  // Each call builds a new Bridge in a child process that has env, so nothing held in memory
  // passes from one show to the next; only folder and the xfconf properties do. A resting bridge
  // is turned into a Failure, so the status tells it from success.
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
  const std::string first = "/backdrop/screen0/monitorVirtual-1/workspace0",
                    second = "/backdrop/screen0/monitor1/workspace0";
  // The first backdrop has a style of its own and the second has none, so the restore must both
  // put a value back and remove one.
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
  ASSERT_EQ(show(HostWallpaper{nullptr, gdi::WallpaperMode::Centre, 0x336699}), 0);
  EXPECT_EQ(query(first + "/image-style"), "0");
  // 0x336699 splits into 51, 102 and 153; divided by 255 these are 0.2, 0.4 and 0.6, followed by
  // an opaque alpha of 1.
  EXPECT_EQ(channels(query(first + "/rgba1")), (std::vector<double>{0.2, 0.4, 0.6, 1.0})) << query(first + "/rgba1");

  // The restoring child is given only the folder, and three shows have overwritten the properties
  // by now. The values expected below are those from before the first show, not those the second
  // or third one found.
  ASSERT_EQ(testing::inChild(env,
                             [&] {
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
  const std::string first = "/backdrop/screen0/monitorVirtual-1/workspace0",
                    second = "/backdrop/screen0/monitor1/workspace0";
  create(first + "/last-image", "string", "/home/me/own.png");
  create(second + "/last-image", "string", "/home/me/other.png");
  gdi::Surface picture(3, 3, 0x123456);
  const std::pair<gdi::WallpaperMode, const char*> modes[] = {
      {gdi::WallpaperMode::Centre, "1"}, {gdi::WallpaperMode::Tile, "2"},    {gdi::WallpaperMode::Fill, "5"},
      {gdi::WallpaperMode::Fit, "4"},    {gdi::WallpaperMode::Stretch, "3"}, {gdi::WallpaperMode::Span, "6"}};
  // The backdrops are not reset between rounds, so each mode must replace the style left by the
  // one before.
  for (const auto& [mode, style] : modes) {
    SCOPED_TRACE(style);
    ASSERT_EQ(show(HostWallpaper{&picture, mode, 0xFF0000}), 0);
    EXPECT_EQ(query(first + "/image-style"), style);
    EXPECT_EQ(query(second + "/image-style"), style);
  }
}

// Each monitor its own: every workspace of a monitor named by RandR takes
// that monitor's PNG and mode, a monitor numbered as older xfdesktops do the
// picture of its place, one unknown the primary's.
TEST_F(Xfconf, EachMonitorsBackdropsTakeItsOwnPicture) {
  const std::string left = "/backdrop/screen0/monitorHDMI-1/workspace",
                    right = "/backdrop/screen0/monitorDP-2/workspace";
  // HDMI-1 has two workspaces and must get its picture on both. monitor1 counts from zero and so
  // means the second entry, DP-2; monitorGone matches no entry and falls to HDMI-1.
  for (const std::string& f :
       {left + "0", left + "1", right + "0", std::string("/backdrop/screen0/monitor1/workspace0"),
        std::string("/backdrop/screen0/monitorGone/workspace0")})
    create(f + "/last-image", "string", "/home/me/own.png");
  // Size and colour both differ, so comparing pixels shows which picture a backdrop was given.
  gdi::Surface wide(4, 2, 0xFF0000), tall(2, 4, 0x00FF00);
  HostWallpaper shown{&wide, gdi::WallpaperMode::Centre, 0x3A6EA5, {}};
  shown.monitors = {OwnPicture{Monitor{0, 0, 800, 600, "HDMI-1", true}, &wide, gdi::WallpaperMode::Centre, {}},
                    OwnPicture{Monitor{800, 0, 600, 800, "DP-2", false}, &tall, gdi::WallpaperMode::Tile, {}}};
  ASSERT_EQ(show(shown), 0);
  // Spanned over its own monitor alone: xfdesktop's span would cross them all.
  shown.monitors[0].mode = gdi::WallpaperMode::Span;
  ASSERT_EQ(show(shown), 0);
  // 5 is the style that Fill has in the test above, where Span without a monitor list gives 6.
  EXPECT_EQ(query(left + "0/image-style"), "5");
  // Back to Centre, because the loops below expect style 1 on HDMI-1's backdrops.
  shown.monitors[0].mode = gdi::WallpaperMode::Centre;
  ASSERT_EQ(show(shown), 0);
  // Follows the property to the file and decodes it, so the checks rest on content and not on file
  // names. The parameter is a property path and hides the fixture's folder.
  auto pictureIn = [&](const std::string& folder) -> std::optional<gdi::Surface> {
    return gdi::readPng(query(folder + "/last-image"));
  };
  for (const std::string& f : {left + "0", left + "1", std::string("/backdrop/screen0/monitorGone/workspace0")}) {
    SCOPED_TRACE(f);
    std::optional<gdi::Surface> p = pictureIn(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels, wide.pixels);
    EXPECT_EQ(query(f + "/image-style"), "1");
  }
  for (const std::string& f : {right + "0", std::string("/backdrop/screen0/monitor1/workspace0")}) {
    SCOPED_TRACE(f);
    std::optional<gdi::Surface> p = pictureIn(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels, tall.pixels);
    EXPECT_EQ(query(f + "/image-style"), "2");
  }
  // Five backdrops and three shows leave two files: backdrops with the same picture share one, and
  // earlier shows leave none behind.
  EXPECT_EQ(testing::run({"sh", "-c", "ls " + folder + "/wallpaper-*.png | wc -l"}).output, "2\n");
}

// No backdrop yet (xfdesktop never ran): a failure, and nothing is created.
TEST_F(Xfconf, NoBackdropIsAFailure) {
  gdi::Surface picture(3, 3, 0x123456);
  EXPECT_EQ(show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0}), 1);
  EXPECT_EQ(query("/backdrop/screen0/monitor0/workspace0/last-image"), "(unset)");
}

TEST_F(Xfconf, AStoppedBusIsAFailureWithinItsBound) {
  // The backdrop exists, so the failure expected below cannot come from having none.
  create("/backdrop/screen0/monitor0/workspace0/last-image", "string", "/home/me/own.png");
  gdi::Surface picture(3, 3, 0x123456);
  // A stopped daemon keeps its sockets open but answers nothing, so no error arrives and only a
  // time limit can end the call.
  kill(bus.daemon->pid(), SIGSTOP);
  const int status = show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});  // unbounded, it never returns
  // The daemon resumes before anything is checked, since query needs the bus; this is also why the
  // status is kept in a variable and not asserted at once.
  kill(bus.daemon->pid(), SIGCONT);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(query("/backdrop/screen0/monitor0/workspace0/last-image"), "/home/me/own.png");
}

}  // namespace
}  // namespace host_desktop
