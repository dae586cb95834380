// Each monitor its own picture on the X root, and the monitors watched as
// they come and go, on real X servers.
#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/host_desktop/monitor_watch.h"
#include "platform/host_desktop/tests/host_session.h"
#include "platform/host_desktop/x11_root_backend.h"

namespace host_desktop {
namespace {

constexpr std::uint32_t kBackground = 0x3A6EA5, kWide = 0xFF0000, kTall = 0x00FF00;

class HostMonitors : public ::testing::Test {
 protected:
  void use(const testing::XServer& server) { setenv("DISPLAY", server.display.c_str(), 1); }
  void TearDown() override { unsetenv("DISPLAY"); }
};

// Two heads of different shapes, the second portrait: each shows its own
// picture in its own mode, found by its rectangle (Xinerama names none).
TEST_F(HostMonitors, EachHeadOfTheRootShowsItsOwnPicture) {
  testing::XServer server = testing::startTwoHeads(800, 600, 600, 800);
  use(server);
  gdi::Surface wide(80, 40, kWide), tall(40, 80, kTall);
  struct Case {
    gdi::WallpaperMode tallMode;
    int tallLeft, tallTop, tallRight, tallBottom;  // where the portrait picture shows on the second head
  } cases[] = {
      {gdi::WallpaperMode::Centre, 800 + 280, 360, 800 + 320, 440},
      {gdi::WallpaperMode::Stretch, 800, 0, 1400, 800},
      {gdi::WallpaperMode::Tile, 800, 0, 1400, 800},
  };
  X11RootBackend backend;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tallMode));
    HostWallpaper shown{&wide, gdi::WallpaperMode::Centre, kBackground, {}};
    shown.monitors = {OwnPicture{Monitor{0, 0, 800, 600, "", true}, &wide, gdi::WallpaperMode::Centre},
                      OwnPicture{Monitor{800, 0, 600, 800, "", false}, &tall, c.tallMode}};
    backend.show(shown, "");
    gdi::Surface root = testing::readRoot(server.display).window;
    ASSERT_EQ(root.width, 1400);
    ASSERT_EQ(root.height, 800);
    int wrong = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1400; ++x) {
        std::uint32_t want = kBackground;
        if (x < 800 && y < 600 && x >= 360 && x < 440 && y >= 280 && y < 320) want = kWide;
        if (x >= c.tallLeft && x < c.tallRight && y >= c.tallTop && y < c.tallBottom) want = kTall;
        // Below the first head the root is no monitor's: the desktop colour.
        wrong += root.at(x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// xrandr sets and deletes monitors on a running Xvfb; the watch reads them
// again after each notice, and says nothing while nothing changed.
TEST_F(HostMonitors, TheWatchSeesMonitorsSetAndDeleted) {
  testing::XServer server = testing::startXvfb("1600x800x24");
  use(server);
  const std::map<std::string, std::string> env{{"DISPLAY", server.display}};
  auto xrandr = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "xrandr");
    ASSERT_EQ(testing::run(args, env).status, 0);
  };
  if (!testing::programExists("xrandr")) GTEST_SKIP() << "xrandr is not installed";
  xrandr({"--setmonitor", "L", "800/200x600/150+0+0", "screen"});
  std::unique_ptr<MonitorWatch> watch = MonitorWatch::open();
  ASSERT_TRUE(watch);
  std::optional<std::vector<Monitor>> first = watch->changed();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ((*first)[0].name, "L");
  EXPECT_FALSE(watch->changed());

  // The notice comes through the server's queue: asked for a bounded number of times.
  auto nextChange = [&]() -> std::vector<Monitor> {
    for (int i = 0; i < 500; ++i) {
      if (std::optional<std::vector<Monitor>> now = watch->changed()) return *now;
      usleep(10000);
    }
    ADD_FAILURE() << "no notice from the server";
    return {};
  };
  xrandr({"--setmonitor", "R", "600/150x800/200+800+0", "none"});
  std::vector<Monitor> two = nextChange();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].name, "R");
  EXPECT_EQ(two[1].x, 800);
  EXPECT_EQ(two[1].width, 600);
  EXPECT_EQ(two[1].height, 800);
  xrandr({"--delmonitor", "R"});
  EXPECT_EQ(nextChange().size(), 1u);
  // Asked again meanwhile (every 3 s), the same monitors are no change.
  for (int i = 0; i < 350; ++i) {
    EXPECT_FALSE(watch->changed());
    usleep(10000);
  }

  // A server that goes away ends the watch without a word.
  server.processes.clear();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(watch->changed());
}

// The watch's connection lives for the run and rests between questions: a server
// that stops answering (SIGSTOP) meanwhile holds the next question up no longer
// than the bound, and the watch ends.
TEST_F(HostMonitors, AServerThatStopsAnsweringEndsTheWatchWithinTheBound) {
  testing::XServer server = testing::startXvfb("640x480x24");
  use(server);
  std::unique_ptr<MonitorWatch> watch = MonitorWatch::open();
  ASSERT_TRUE(watch);
  ASSERT_TRUE(watch->changed());
  usleep(100000);  // the watcher of the connection at rest
  const pid_t xvfb = server.processes.front()->pid();
  kill(xvfb, SIGSTOP);
  // Through the next question (due within 3 s): none waits past the bound.
  auto nowMs = [] {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  };
  long long longestMs = 0;
  bool seen = false;
  for (const long long start = nowMs(); nowMs() - start < 5000;) {
    const long long call = nowMs();
    seen = seen || watch->changed();
    longestMs = std::max(longestMs, nowMs() - call);
  }
  kill(xvfb, SIGCONT);
  EXPECT_FALSE(seen);
  EXPECT_LT(longestMs, 4000);
  EXPECT_FALSE(watch->changed()) << "a connection lost once is not used again";
}

}  // namespace
}  // namespace host_desktop
