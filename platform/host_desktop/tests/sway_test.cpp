// sway's IPC through a real headless sway: the background command it takes
// starts its background program on the picture.
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/png_file.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

void pause(int ms) { poll(nullptr, 0, ms); }

// Waits for the compositor to act on a command, as a person would look.
std::vector<std::string> backgroundsOnceSettled(const testing::Compositor& sway, const std::string& expected) {
  for (int i = 0; i < 400; ++i) {
    std::vector<std::string> now = testing::programsOf(sway, "swaybg");
    if (now.size() == 1 && (expected.empty() || now[0].find(expected) != std::string::npos)) return now;
    pause(50);
  }
  return testing::programsOf(sway, "swaybg");
}

class Sway : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  testing::Compositor sway;

  void SetUp() override {
    if (!testing::programExists("sway") || !testing::programExists("swaybg")) GTEST_SKIP() << "sway is not installed";
    sway = testing::startHeadlessSway(home.path(), config() + "output * bg #112233 solid_color\n", outputs());
    socket_ = sway.ipc;
    // Tessivo makes its folder for the user alone; the compositor, another user here, reads it.
    mkdir((home / "wallpapers").c_str(), 0755);
    setenv("SWAYSOCK", socket_.c_str(), 1);
  }
  void TearDown() override { unsetenv("SWAYSOCK"); }
  virtual std::string config() const { return ""; }
  virtual int outputs() const { return 1; }

  std::string socket_;
};

// Two headless outputs of different shapes, the second portrait.
class SwayTwoOutputs : public Sway {
 protected:
  std::string config() const override {
    return "output HEADLESS-1 resolution 800x600 position 0 0\n"
           "output HEADLESS-2 resolution 600x800 position 800 0\n";
  }
  int outputs() const override { return 2; }

  // What an output shows, as grim takes it; asked until `ready` holds, as a
  // person would look again, a bounded number of times.
  std::optional<gdi::Surface> outputOnceShowing(const std::string& output,
                                                const std::function<bool(const gdi::Surface&)>& ready) {
    const std::string file = home / ("grim-" + output + ".png");
    std::optional<gdi::Surface> seen;
    for (int i = 0; i < 200; ++i) {
      testing::Ran ran = testing::run({"timeout", "10", "grim", "-o", output, file},
                                      {{"XDG_RUNTIME_DIR", sway.run}, {"WAYLAND_DISPLAY", sway.wayland}});
      if (ran.status == 0 && (seen = gdi::readPng(file)) && ready(*seen)) return seen;
      pause(50);
    }
    return seen;
  }
};

TEST_F(Sway, TheCompositorShowsThePictureCentredOrTiledAndItsOwnAgainOnRestore) {
  gdi::Surface picture(4, 4, 0x204060);
  const std::string folder = home / "wallpapers";
  Bridge bridge("sway", makeBackend("sway"), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0x3A6EA5});
  ASSERT_FALSE(bridge.resting());
  std::vector<std::string> shown = backgroundsOnceSettled(sway, "-m center");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("-i " + folder + "/wallpaper-"), std::string::npos) << shown[0];
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0x3A6EA5});
  EXPECT_EQ(backgroundsOnceSettled(sway, "-m tile").size(), 1u);
  bridge.show(HostWallpaper{nullptr, gdi::WallpaperMode::Centre, 0x3A6EA5});
  shown = backgroundsOnceSettled(sway, "-c #3a6ea5");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("3a6ea5"), std::string::npos) << shown[0];

  bool ok = false;
  restoreHostDesktops(folder, ok);
  EXPECT_TRUE(ok);
  // The background its configuration names.
  EXPECT_EQ(backgroundsOnceSettled(sway, "112233").size(), 1u);
}

// Runs one sway command through the compositor's own client.
void swaymsg(const std::string& command) {
  ASSERT_EQ(testing::run({"timeout", "10", "swaymsg", command}).status, 0) << command;
}

struct Probe {
  int x, y;
  std::uint32_t colour;
};

// The probes that differ from what the output shows (within rounding), as text.
std::string wrongProbes(const gdi::Surface& shown, const std::vector<Probe>& probes) {
  std::string wrong;
  for (const Probe& p : probes) {
    const std::uint32_t at = shown.inside(p.x, p.y) ? shown.at(p.x, p.y) & 0xFFFFFF : 0xFFFFFFFF;
    bool near = at != 0xFFFFFFFF;
    for (int shift : {0, 8, 16})
      near = near && std::abs(static_cast<int>(at >> shift & 0xFF) - static_cast<int>(p.colour >> shift & 0xFF)) <= 2;
    if (!near) {
      char text[64];
      std::snprintf(text, sizeof text, " (%d,%d) is %06X not %06X", p.x, p.y, at, p.colour);
      wrong += text;
    }
  }
  return wrong;
}

// Two outputs, 800x600 and beside it 600x800 at scale 2 (300x400 logical):
// each scaling mode shows a wide picture (three bands of 400x400: red, green,
// blue) by the outputs' pixels as the system's own desktop would, at the
// device pixels of each, span as one picture over both; centre and tile as
// the compositor's own modes.
TEST_F(Sway, EachModeShowsOnEachOutputByItsDevicePixels) {
  if (!testing::programExists("grim")) GTEST_SKIP() << "grim is not installed";
  swaymsg("create_output");
  swaymsg("output HEADLESS-1 mode 800x600 pos 0 0 scale 1");
  swaymsg("output HEADLESS-2 mode 600x800 pos 800 0 scale 2");
  constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, Bar = 0x3A6EA5;
  gdi::Surface picture(1200, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 1200; ++x) picture.at(x, y) = x < 400 ? R : x < 800 ? G : B;
  struct Case {
    gdi::WallpaperMode mode;
    std::vector<Probe> first, second;  // HEADLESS-1, HEADLESS-2 in device pixels
  };
  const Case cases[] = {
      // 1800x600 cut 500 left and right; 2400x800 cut 900: green only.
      {gdi::WallpaperMode::Fill, {{50, 300, R}, {400, 10, G}, {750, 590, B}}, {{10, 10, G}, {590, 790, G}}},
      // 800x267 from row 166; 600x200 from row 300, bars in the desktop colour.
      {gdi::WallpaperMode::Fit,
       {{400, 100, Bar}, {100, 300, R}, {400, 300, G}, {700, 300, B}, {400, 500, Bar}},
       {{300, 100, Bar}, {50, 400, R}, {300, 400, G}, {550, 400, B}, {300, 700, Bar}}},
      {gdi::WallpaperMode::Stretch,
       {{100, 10, R}, {400, 590, G}, {700, 300, B}},
       {{100, 100, R}, {300, 700, G}, {500, 400, B}}},
      // Over the 1100x600 of both: 1800x600 from -350, green up to 850 logical.
      {gdi::WallpaperMode::Span,
       {{100, 300, R}, {400, 300, G}, {790, 590, G}},
       {{50, 10, G}, {90, 790, G}, {110, 10, B}, {590, 790, B}}},
      {gdi::WallpaperMode::Centre, {{400, 50, Bar}, {10, 300, R}, {400, 300, G}, {790, 300, B}}, {{300, 400, G}}},
  };
  const std::string folder = home / "wallpapers";
  Bridge bridge("sway", makeBackend("sway"), folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    bridge.show(HostWallpaper{&picture, c.mode, Bar});
    ASSERT_FALSE(bridge.resting());
    // Looked at until the compositor shows it, as a person would wait.
    std::string wrong;
    for (int i = 0; i < 100; ++i) {
      wrong = wrongProbes(testing::captureOutput(sway, "HEADLESS-1"), c.first) +
              wrongProbes(testing::captureOutput(sway, "HEADLESS-2"), c.second);
      if (wrong.empty()) break;
      pause(100);
    }
    EXPECT_EQ(wrong, "");
    if (!gdi::scales(c.mode)) continue;
    // What the outputs show is the picture made for them, pixel for pixel.
    for (const char* output : {"HEADLESS-1", "HEADLESS-2"}) {
      std::string made;
      if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir))
          if (std::string(e->d_name).ends_with(std::string("-") + output + ".png")) made = folder + "/" + e->d_name;
        closedir(dir);
      }
      std::optional<gdi::Surface> expected = gdi::readPng(made);
      ASSERT_TRUE(expected) << output;
      gdi::Surface shown = testing::captureOutput(sway, output);
      for (std::uint32_t& p : shown.pixels) p &= 0xFFFFFF;
      EXPECT_EQ(shown.width, expected->width) << output;
      EXPECT_EQ(shown.height, expected->height) << output;
      EXPECT_TRUE(shown.pixels == expected->pixels) << output;
    }
  }
}

TEST_F(Sway, ARefusedCommandIsAFailure) {
  gdi::Surface picture(4, 4, 0x204060);
  Bridge bridge("sway", makeBackend("sway"), home / "wallpapers");
  setenv("SWAYSOCK", (home / "no-such-socket").c_str(), 1);
  ::testing::internal::CaptureStderr();
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot reach the compositor"), std::string::npos);
  EXPECT_TRUE(bridge.resting());
}

// The compositor takes the connection and answers, but refuses the command
// (a saved background it no longer takes): the restore is a failure.
TEST_F(Sway, ACommandTheCompositorAnswersWithoutSuccessIsAFailure) {
  gdi::Surface picture(4, 4, 0x204060);
  const std::string folder = home / "wallpapers";
  Bridge bridge("sway", makeBackend("sway"), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0x3A6EA5});
  ASSERT_FALSE(bridge.resting());
  const std::string saved = restoreFile(folder, "sway");
  std::string text = base::testing::readAll(saved);
  const std::string command = "command = output * bg #112233 solid_color";
  ASSERT_NE(text.find(command), std::string::npos) << text;
  text.replace(text.find(command), command.size(), "command = output * bg #112233 no_such_mode");
  base::testing::writeAll(saved, text);
  bool ok = true;
  const std::vector<std::string> lines = restoreHostDesktops(folder, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("the compositor refused"), std::string::npos) << lines[0];
  EXPECT_EQ(::access(saved.c_str(), F_OK), 0);  // kept for the next restore
}

// A folder whose name holds quotes and backslashes reaches the background program as it is.
TEST_F(Sway, QuotesAndBackslashesInTheFileNameReachTheCompositorIntact) {
  const std::string folder = home / "wall \"paper\\ \\\"x";
  mkdir(folder.c_str(), 0755);
  gdi::Surface picture(4, 4, 0x204060);
  Bridge bridge("sway", makeBackend("sway"), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0x3A6EA5});
  ASSERT_FALSE(bridge.resting());
  std::vector<std::string> shown = backgroundsOnceSettled(sway, "-i " + folder + "/wallpaper-");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("-i " + folder + "/wallpaper-"), std::string::npos) << shown[0];
}

TEST_F(Sway, AConfigurationLineOfAnyLengthIsKeptWhole) {
  const std::string longLine = "output * bg /" + std::string(60000, 'a') + ".png fill";
  base::testing::writeAll(sway.config,
                          "output * bg #112233 solid_color\n  " + longLine + "  \noutput * mode 800x600\n");
  ASSERT_EQ(testing::run({"swaymsg", "-s", socket_, "reload"}).status, 0);
  gdi::Surface picture(4, 4, 0x204060);
  const std::string folder = home / "wallpapers";
  Bridge bridge("sway", makeBackend("sway"), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0x3A6EA5});
  ASSERT_FALSE(bridge.resting());
  EXPECT_NE(base::testing::readAll(restoreFile(folder, "sway"))
                .find("command = output * bg #112233 solid_color\ncommand = " + longLine + "\n"),
            std::string::npos);
}

int openDescriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (readdir(dir)) ++count;
  closedir(dir);
  return count;
}

// Each failed connection closes its socket: a session whose compositor went away does not run out of them.
TEST(SwaySocket, AnUnreachableCompositorLeavesNoSocketOpen) {
  base::testing::TempDir home;
  setenv("SWAYSOCK", (home / "no-such-socket").c_str(), 1);
  std::unique_ptr<Backend> backend = makeBackend("sway");
  const int before = openDescriptors();
  for (int i = 0; i < 20; ++i) EXPECT_THROW(backend->current(home.path()), Failure);
  EXPECT_EQ(openDescriptors(), before);
  unsetenv("SWAYSOCK");
}

// A socket that takes the connection and never answers, as a compositor that hangs does.
TEST(SwaySocket, ACompositorThatNeverAnswersIsAFailureWithinItsBound) {
  base::testing::TempDir home;
  const std::string path = home / "ipc";
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  setenv("SWAYSOCK", path.c_str(), 1);
  gdi::Surface picture(4, 4, 0x204060);
  Bridge bridge("sway", makeBackend("sway"), home / "wallpapers");
  ::testing::internal::CaptureStderr();
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});  // unbounded, it never returns
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the compositor did not answer within 2 s"),
            std::string::npos);
  EXPECT_TRUE(bridge.resting());
  unsetenv("SWAYSOCK");
  close(listener);
}

// Each output its own picture and mode, found by its name: read back from
// what each output shows.
TEST_F(SwayTwoOutputs, EachOutputShowsItsOwnPicture) {
  if (!testing::programExists("grim")) GTEST_SKIP() << "grim is not installed";
  gdi::Surface wide(80, 40, 0xFF0000), tall(40, 80, 0x00FF00);
  HostWallpaper shown{&wide, gdi::WallpaperMode::Centre, 0x3A6EA5, {}};
  shown.monitors = {OwnPicture{Monitor{0, 0, 800, 600, "HEADLESS-1", true}, &wide, gdi::WallpaperMode::Centre, {}},
                    OwnPicture{Monitor{800, 0, 600, 800, "HEADLESS-2", false}, &tall, gdi::WallpaperMode::Tile, {}}};
  Bridge bridge("sway", makeBackend("sway"), home / "wallpapers");
  bridge.show(shown);
  ASSERT_FALSE(bridge.resting());
  auto colour = [](const gdi::Surface& s, int x, int y) { return s.at(x, y) & 0xFFFFFF; };
  std::optional<gdi::Surface> left = outputOnceShowing(
      "HEADLESS-1", [&](const gdi::Surface& s) { return s.width == 800 && colour(s, 400, 300) == 0xFF0000; });
  ASSERT_TRUE(left);
  EXPECT_EQ(left->width, 800);
  EXPECT_EQ(colour(*left, 400, 300), 0xFF0000u);
  EXPECT_EQ(colour(*left, 361, 281), 0xFF0000u);
  EXPECT_EQ(colour(*left, 10, 10), 0x3A6EA5u);
  std::optional<gdi::Surface> right = outputOnceShowing(
      "HEADLESS-2", [&](const gdi::Surface& s) { return s.width == 600 && colour(s, 5, 5) == 0x00FF00; });
  ASSERT_TRUE(right);
  EXPECT_EQ(right->height, 800);
  for (auto [x, y] : {std::pair{0, 0}, {599, 799}, {300, 400}})
    EXPECT_EQ(colour(*right, x, y), 0x00FF00u) << x << "," << y;
}

}  // namespace
}  // namespace host_desktop
