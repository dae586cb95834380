// The layer-shell backend on a real headless sway of two outputs, the second
// at scale 2, spoken to only through the Wayland protocol (no SWAYSOCK): what
// each output shows is read back with grim.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

using gdi::WallpaperMode;

constexpr std::uint32_t kSwayColour = 0x112233, kDesktop = 0x3A6EA5;
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

const char kConfig[] =
    "output * bg #112233 solid_color\n"
    "output HEADLESS-1 mode 400x300 position 0 0\n"
    "output HEADLESS-2 mode 400x300 position 400 0 scale 2\n";

// An environment variable set for one test and put back after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Rows of red above rows of blue.
gdi::Surface redOverBlue(int width, int height) {
  gdi::Surface s(width, height, kRed);
  for (int y = height / 2; y < height; ++y)
    for (int x = 0; x < width; ++x) s.at(x, y) = kBlue;
  return s;
}

// Every pixel different, so that a shift or a blur shows.
gdi::Surface pattern(int width, int height) {
  gdi::Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.at(x, y) = static_cast<std::uint32_t>(0x200000 * (x + 1) + 0x40 * (y + 1));
  return s;
}

gdi::Surface noise(int width, int height, std::uint32_t seed) {
  gdi::Surface s(width, height);
  std::uint32_t state = seed * 2654435761u;
  for (std::uint32_t& pixel : s.pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = state >> 8;
  }
  return s;
}

class LayerShell : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  testing::Compositor sway;
  std::string folder = home / "wallpapers";
  std::optional<ScopedVariable> runtime, display, swaysock;

  void SetUp() override {
    for (const char* program : {"sway", "swaybg", "grim"})
      if (!testing::programExists(program)) GTEST_SKIP() << program << " is not installed";
    sway = testing::startHeadlessSway(home.path(), kConfig, 2);
    runtime.emplace("XDG_RUNTIME_DIR", sway.run);
    display.emplace("WAYLAND_DISPLAY", sway.wayland);
    swaysock.emplace("SWAYSOCK", std::nullopt);
    ASSERT_TRUE(settlesOn("HEADLESS-1", kSwayColour) && settlesOn("HEADLESS-2", kSwayColour))
        << "sway's own background did not show";
  }

  gdi::Surface capture(const std::string& output) { return testing::captureOutput(sway, output); }

  // What the output shows once its pixel (x, y) is `colour`, waited for
  // (bounded) as a person would look: the compositor drops the background
  // before in its own time.
  gdi::Surface settled(const std::string& output, int x, int y, std::uint32_t colour) {
    gdi::Surface shown;
    for (int i = 0; i < 200; ++i) {
      shown = capture(output);
      if (shown.inside(x, y) && shown.at(x, y) == colour) break;
      poll(nullptr, 0, 50);
    }
    return shown;
  }
  bool settlesOn(const std::string& output, std::uint32_t colour) {
    const gdi::Surface shown = settled(output, 0, 0, colour);
    return shown.inside(0, 0) && shown.at(0, 0) == colour;
  }

  std::vector<std::string> ours() {
    std::vector<std::string> found;
    for (const std::string& line : testing::programsOf(sway, "swaybg"))
      if (line.find(" -i " + folder + "/") != std::string::npos) found.push_back(line);
    return found;
  }
};

TEST_F(LayerShell, EveryModeOnBothOutputsAtTheirDevicePixels) {
  const gdi::Surface dots = pattern(6, 4), tall = redOverBlue(4, 8), wide = redOverBlue(6, 3);
  gdi::Surface halves(6, 3, kRed);  // columns 0-3 red, 4-5 blue
  for (int y = 0; y < 3; ++y) halves.at(4, y) = halves.at(5, y) = kBlue;
  struct Point {
    const char* output;
    int x, y;
    std::uint32_t colour;
  };
  struct Case {
    WallpaperMode mode;
    const gdi::Surface* picture;
    std::vector<Point> points;
  };
  // HEADLESS-1 is 400x300 at (0, 0); HEADLESS-2 is 200x150 at (400, 0) in
  // the layout, 400x300 device pixels.
  const Case cases[] = {
      {WallpaperMode::Stretch,
       &tall,
       {{"HEADLESS-1", 50, 40, kRed},
        {"HEADLESS-1", 50, 260, kBlue},
        {"HEADLESS-2", 350, 40, kRed},
        {"HEADLESS-2", 350, 260, kBlue}}},
      {WallpaperMode::Fit,
       &tall,
       {{"HEADLESS-1", 50, 40, kDesktop},
        {"HEADLESS-1", 200, 40, kRed},
        {"HEADLESS-1", 200, 260, kBlue},
        {"HEADLESS-2", 350, 40, kDesktop},
        {"HEADLESS-2", 200, 260, kBlue}}},
      // 400x800 on the output, its middle shown: source row 3 red, row 4 blue.
      {WallpaperMode::Fill,
       &tall,
       {{"HEADLESS-1", 5, 75, kRed},
        {"HEADLESS-1", 395, 225, kBlue},
        {"HEADLESS-2", 5, 75, kRed},
        {"HEADLESS-2", 395, 225, kBlue}}},
      // 600x300 over the whole layout: the left output shows columns 0-3,
      // the right one columns 4 and 5 (the middle of column 4 at x 450).
      {WallpaperMode::Span,
       &halves,
       {{"HEADLESS-1", 150, 150, kRed}, {"HEADLESS-2", 100, 150, kBlue}, {"HEADLESS-2", 300, 150, kBlue}}},
      {WallpaperMode::Centre, &wide, {{"HEADLESS-1", 0, 0, kDesktop}, {"HEADLESS-2", 0, 0, kDesktop}}},
  };
  Bridge bridge("layer-shell", makeBackend("layer-shell"), folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    bridge.show(HostWallpaper{c.picture, c.mode, kDesktop});
    ASSERT_FALSE(bridge.resting());
    for (const Point& p : c.points) {
      gdi::Surface shown = settled(p.output, p.x, p.y, p.colour);
      ASSERT_EQ(shown.width, 400) << p.output;
      EXPECT_EQ(shown.at(p.x, p.y), p.colour) << p.output << " " << p.x << "," << p.y;
    }
  }

  // Centred and tiled, every pixel: 1:1 on the first output, each picture
  // pixel two by two on the second.
  bridge.show(HostWallpaper{&dots, WallpaperMode::Centre, kDesktop});
  gdi::Surface left = settled("HEADLESS-1", 197, 148, dots.at(0, 0));
  gdi::Surface right = settled("HEADLESS-2", 194, 146, dots.at(0, 0));
  ASSERT_EQ(right.width, 400);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool in1 = x >= 197 && x < 203 && y >= 148 && y < 152;
      ASSERT_EQ(left.at(x, y), in1 ? dots.at(x - 197, y - 148) : kDesktop) << x << "," << y;
      const bool in2 = x >= 194 && x < 206 && y >= 146 && y < 154;
      ASSERT_EQ(right.at(x, y), in2 ? dots.at((x - 194) / 2, (y - 146) / 2) : kDesktop) << x << "," << y;
    }
  bridge.show(HostWallpaper{&dots, WallpaperMode::Tile, kDesktop});
  left = settled("HEADLESS-1", 0, 0, dots.at(0, 0));
  right = settled("HEADLESS-2", 0, 0, dots.at(400 % 6, 0));
  ASSERT_EQ(right.width, 400);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      ASSERT_EQ(left.at(x, y), dots.at(x % 6, y % 4)) << x << "," << y;
      // Tiles run on from the layout's corner: the second output starts 400 units in.
      ASSERT_EQ(right.at(x, y), dots.at((400 + x / 2) % 6, y / 2 % 4)) << x << "," << y;
    }
  // One background program of Tessivo's an output, and sway's own is gone.
  EXPECT_EQ(ours().size(), 2u);
  EXPECT_EQ(testing::programsOf(sway, "swaybg").size(), 2u);
}

// Each monitor its own picture: each output the one of its name, a spanned
// one filling that output alone.
TEST_F(LayerShell, EachOutputShowsItsOwnMonitorsPicture) {
  const gdi::Surface red(2, 2, kRed), blue(2, 2, kBlue);
  HostWallpaper shown{&red, WallpaperMode::Stretch, kDesktop};
  shown.monitors = {OwnPicture{Monitor{0, 0, 400, 300, "HEADLESS-1", true}, &red, WallpaperMode::Stretch, {}},
                    OwnPicture{Monitor{400, 0, 200, 150, "HEADLESS-2", false}, &blue, WallpaperMode::Span, {}}};
  Bridge bridge("layer-shell", makeBackend("layer-shell"), folder);
  bridge.show(shown);
  ASSERT_FALSE(bridge.resting());
  for (auto [output, colour] : {std::pair{"HEADLESS-1", kRed}, {"HEADLESS-2", kBlue}})
    for (auto [x, y] : {std::pair{0, 0}, {399, 299}, {200, 150}}) {
      gdi::Surface seen = settled(output, x, y, colour);
      ASSERT_TRUE(seen.inside(x, y)) << output;
      EXPECT_EQ(seen.at(x, y), colour) << output << " " << x << "," << y;
    }
}

TEST_F(LayerShell, FiftyChangesShowNoFrameWithoutAPicture) {
  // Outputs and pictures of a common size, pictures of noise: a background
  // program takes a while to read and draw one, long enough for a frame
  // without a picture to show if the one before went too soon.
  for (const char* command : {"output HEADLESS-1 mode 1280x720", "output HEADLESS-2 mode 1280x720 position 1280 0"})
    ASSERT_EQ(testing::run({"swaymsg", "-s", sway.ipc, command}).status, 0);
  gdi::Surface red = noise(1280, 720, 1), blue = noise(1280, 720, 2);
  // The corner each output shows of the picture (tiled from the layout's corner) is a plain colour.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) red.at(x, y) = kRed, blue.at(x, y) = kBlue;
  // grim in a loop of its own, a pixel of each output at a time, while the changes run.
  const std::string frames = home / "frames.txt";
  testing::Background watcher(
      {"sh", "-c",
       "while :; do for at in '10,10' '1290,10'; do grim -g \"$at 1x1\" -t ppm - | tail -c 3 | od -An -tx1 >>" +
           frames + "; done; done"},
      {});
  Bridge bridge("layer-shell", makeBackend("layer-shell"), folder);
  for (int i = 0; i < 50; ++i) {
    bridge.show(HostWallpaper{i % 2 ? &blue : &red, WallpaperMode::Tile, kDesktop});
    ASSERT_FALSE(bridge.resting());
  }
  int seen = 0;
  std::ifstream in(frames);
  for (std::string line; std::getline(in, line);) {
    if (line.size() != 9) continue;  // cut short when the watcher ended
    ++seen;
    EXPECT_TRUE(line == " ff 00 00" || line == " 00 00 ff" || line == " 11 22 33") << "frame " << seen << ":" << line;
  }
  EXPECT_GT(seen, 0);
  EXPECT_EQ(capture("HEADLESS-1").at(0, 0), kBlue);
  EXPECT_EQ(capture("HEADLESS-2").at(0, 0), kBlue);
  EXPECT_EQ(ours().size(), 2u);
  // Only the pictures the running programs show are kept.
  EXPECT_EQ(testing::run({"sh", "-c", "ls " + folder + " | grep -c png"}).output, "2\n");
}

TEST_F(LayerShell, TheBackgroundStaysAfterTessivoAndTheRestoreStartsTheOneBefore) {
  const gdi::Surface red(1, 1, kRed);
  {
    Bridge bridge("layer-shell", makeBackend("layer-shell"), folder);
    bridge.show(HostWallpaper{&red, WallpaperMode::Tile, kDesktop});
    ASSERT_FALSE(bridge.resting());
  }
  // sway's own background program is what restore starts again.
  const std::string restoreText = base::testing::readAll(restoreFile(folder, "layer-shell"));
  EXPECT_NE(restoreText.find("command = 'swaybg' '-o' '*' '-c' '#112233'"), std::string::npos) << restoreText;
  EXPECT_TRUE(testing::programsOf(sway, "swaybg -o * ").empty());
  EXPECT_EQ(capture("HEADLESS-1").at(0, 0), kRed);
  EXPECT_EQ(capture("HEADLESS-2").at(399, 299), kRed);

  bool ok = false;
  std::vector<std::string> lines = restoreHostDesktops(folder, ok);
  EXPECT_TRUE(ok) << lines.at(0);
  EXPECT_TRUE(ours().empty());
  EXPECT_EQ(testing::programsOf(sway, "swaybg -o * -c #112233").size(), 1u);
  EXPECT_TRUE(settlesOn("HEADLESS-1", kSwayColour));
  EXPECT_TRUE(settlesOn("HEADLESS-2", kSwayColour));
  EXPECT_EQ(testing::run({"sh", "-c", "ls -A " + folder}).output, "");
}

// A sway nested in the fixture's, two of its windows its outputs WL-1 and WL-2:
// while the picture is being composed (after Tessivo has listed the outputs),
// `during` runs once.
void changeNested(testing::Compositor& parent, const std::string& home,
                  const std::function<void(testing::Compositor&)>& during, std::string& said, bool& resting,
                  testing::Compositor& nested) {
  nested = testing::startHeadlessSway(home, "", 2, &parent);
  ScopedVariable runtime("XDG_RUNTIME_DIR", nested.run), display("WAYLAND_DISPLAY", nested.wayland);
  bool done = false;
  gdi::PictureRows rows(1, 1, [&](int, std::uint32_t* out) {
    if (!done) during(nested);
    done = true;
    *out = kRed;
  });
  Bridge bridge("layer-shell", makeBackend("layer-shell"), home + "/wallpapers");
  ::testing::internal::CaptureStderr();
  bridge.show(HostWallpaper{rows, WallpaperMode::Tile, kDesktop});
  said = ::testing::internal::GetCapturedStderr();
  resting = bridge.resting();
}

TEST_F(LayerShell, AnOutputUnpluggedOrTheCompositorGoneDuringAChange) {
  testing::Compositor nested;
  std::string said;
  bool resting = true;
  changeNested(
      sway, home.path(),
      [&](testing::Compositor&) {
        // The window closes in the parent: the nested compositor loses that output.
        ASSERT_EQ(testing::run({"swaymsg", "-s", sway.ipc, "[title=\"wlroots - WL-2\"] kill"}).status, 0);
      },
      said, resting, nested);
  EXPECT_FALSE(resting);
  EXPECT_EQ(said, "tessivo: the output WL-2 went away during the change\n");
  EXPECT_EQ(testing::captureOutput(nested, "WL-1").at(0, 0), kRed);
  std::vector<std::string> running = testing::programsOf(nested, "swaybg");
  ASSERT_EQ(running.size(), 1u);
  EXPECT_NE(running[0].find("-o WL-1"), std::string::npos) << running[0];

  mkdir((home / "again").c_str(), 0755);
  changeNested(
      sway, home / "again", [](testing::Compositor& gone) { kill(gone.process->pid(), SIGKILL); }, said, resting,
      nested);
  EXPECT_TRUE(resting);
  // Tessivo's own connection or its new swaybg's may be the first to find it gone.
  EXPECT_TRUE(said.find("the Wayland compositor went away") != std::string::npos ||
              said.find("Unable to connect to the compositor") != std::string::npos)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  const std::vector<std::string> left = testing::programsOf(nested, "swaybg");
  EXPECT_TRUE(left.empty()) << left[0];
}

TEST_F(LayerShell, ABadSessionIsOneLineAndNothingIsLeftRunning) {
  const gdi::Surface red(1, 1, kRed);
  struct Case {
    const char* what;
    const char* variable;
    std::string value;
    std::string said;
  };
  const std::string noPrograms = home / "empty", failing = home / "failing";
  mkdir(noPrograms.c_str(), 0755);
  mkdir(failing.c_str(), 0755);
  base::testing::writeAll(failing + "/swaybg", "#!/bin/sh\necho 'cannot load the image' >&2\nexit 1\n");
  chmod((failing + "/swaybg").c_str(), 0755);
  const Case cases[] = {
      {"swaybg missing", "PATH", noPrograms, "swaybg is not installed"},
      {"swaybg failing", "PATH", failing,
       "swaybg ended before it showed the picture on HEADLESS-1: cannot load the image"},
      {"the display gone", "WAYLAND_DISPLAY", "wayland-gone", "no Wayland compositor at " + sway.run + "/wayland-gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedVariable changed(c.variable, c.value);
    Bridge bridge("layer-shell", makeBackend("layer-shell"), folder);
    ::testing::internal::CaptureStderr();
    bridge.show(HostWallpaper{&red, WallpaperMode::Tile, kDesktop});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bridge.resting());
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(ours().empty());
  }
  // sway's own background is still there.
  EXPECT_EQ(capture("HEADLESS-1").at(0, 0), kSwayColour);
}

TEST(LayerShellElsewhere, ACompositorWithoutLayerShellIsOneLine) {
  if (!testing::programExists("weston")) GTEST_SKIP() << "weston is not installed";
  base::testing::TempDir home;
  testing::Compositor weston = testing::startHeadlessWeston(home.path());
  ScopedVariable runtime("XDG_RUNTIME_DIR", weston.run), display("WAYLAND_DISPLAY", weston.wayland);
  const gdi::Surface red(1, 1, kRed);
  Bridge bridge("layer-shell", makeBackend("layer-shell"), home / "wallpapers");
  ::testing::internal::CaptureStderr();
  bridge.show(HostWallpaper{&red, WallpaperMode::Tile, kDesktop});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(bridge.resting());
  EXPECT_NE(said.find("the compositor offers no layer-shell protocol"), std::string::npos) << said;
  EXPECT_TRUE(testing::programsOf(weston, "swaybg").empty());
}

}  // namespace
}  // namespace host_desktop
