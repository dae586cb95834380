// The X root set through a real X server: one with a single screen, and two
// Xinerama heads in a nested server.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/root_picture.h"
#include "platform/host_desktop/tests/host_session.h"
#include "platform/host_desktop/x11_root_backend.h"

namespace host_desktop {
namespace {

using testing::readRoot;
using testing::RootState;

constexpr std::uint32_t kBackground = 0x3A6EA5;

// A picture whose every pixel tells where it came from.
gdi::Surface markedPicture(int width, int height) {
  gdi::Surface p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.at(x, y) = 0x800000u | static_cast<std::uint32_t>(x) << 8 | y;
  return p;
}

// The pixels the root should show, worked out pixel by pixel.
gdi::Surface expectedRoot(const gdi::Surface& picture, bool tiled, int width, int height,
                          const std::vector<std::pair<int, int>>& headOrigins, int headW, int headH) {
  gdi::Surface out(width, height, kBackground);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (tiled) {
        out.at(x, y) = picture.at(x % picture.width, y % picture.height);
        continue;
      }
      for (auto [hx, hy] : headOrigins) {
        int px = x - (hx + (headW - picture.width) / 2), py = y - (hy + (headH - picture.height) / 2);
        if (x >= hx && x < hx + headW && y >= hy && y < hy + headH && picture.inside(px, py))
          out.at(x, y) = picture.at(px, py);
      }
    }
  return out;
}

int wrongPixels(const gdi::Surface& seen, const gdi::Surface& expected) {
  if (seen.width != expected.width || seen.height != expected.height) return -1;
  int wrong = 0;
  for (std::size_t i = 0; i < seen.pixels.size(); ++i) wrong += seen.pixels[i] != expected.pixels[i];
  return wrong;
}

class X11Root : public ::testing::Test {
 protected:
  void use(const testing::XServer& server) { setenv("DISPLAY", server.display.c_str(), 1); }
  void TearDown() override { unsetenv("DISPLAY"); }
  base::testing::TempDir folder;
};

// Centred on each of two heads and tiled from the root's corner; both
// properties name the pixmap. The previous setter's pixmap is freed; later
// changes draw into Tessivo's own again.
TEST_F(X11Root, CentresOnEachHeadOrTilesAndFreesThePixmapBefore) {
  testing::XServer server = testing::startTwoHeads();
  use(server);
  // Larger than a head one way: cut at the head's edges, never spilling onto the other.
  gdi::Surface picture = markedPicture(120, 700);
  gdi::Surface other(3, 3, 0x00FF00);
  X11RootBackend().show(HostWallpaper{&other, gdi::WallpaperMode::Tile, 0}, "");  // another setter's root
  const unsigned long previous = readRoot(server.display).rootPmapId;
  X11RootBackend backend;
  unsigned long ours = 0;
  for (bool tiled : {false, true}) {
    SCOPED_TRACE(tiled ? "tiled" : "centred");
    backend.show(HostWallpaper{&picture, tiled ? gdi::WallpaperMode::Tile : gdi::WallpaperMode::Centre, kBackground},
                 "");
    RootState root = readRoot(server.display);
    gdi::Surface expected = expectedRoot(picture, tiled, 1600, 600, {{0, 0}, {800, 0}}, 800, 600);
    EXPECT_EQ(wrongPixels(root.pixmap, expected), 0);
    EXPECT_EQ(wrongPixels(root.window, expected), 0);
    EXPECT_NE(root.rootPmapId, 0u);
    EXPECT_EQ(root.esetrootPmapId, root.rootPmapId);
    if (!ours) ours = root.rootPmapId;
    EXPECT_EQ(root.rootPmapId, ours);
  }
  EXPECT_FALSE(testing::pixmapExists(server.display, previous));
  // Removed: the plain desktop colour.
  backend.show(HostWallpaper{nullptr, gdi::WallpaperMode::Centre, kBackground}, "");
  EXPECT_EQ(wrongPixels(readRoot(server.display).window, gdi::Surface(1600, 600, kBackground)), 0);
}

// A picture whose neighbouring pixels all differ, of any size.
gdi::Surface hashedPicture(int width, int height) {
  gdi::Surface p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.at(x, y) = (static_cast<std::uint32_t>(x) * 7919u + y * 104729u) & 0xFFFFFF;
  return p;
}

// The root of centred pictures worked out pixel by pixel: on each head the
// picture's middle at the head's, the odd pixel of a margin or of an overflow
// to the right and below, nothing outside the head.
gdi::Surface centredOnHeads(const gdi::Surface& picture, int width, int height, const std::vector<Monitor>& heads) {
  gdi::Surface out(width, height, kBackground);
  for (const Monitor& h : heads) {
    const int left = h.x + (h.width - picture.width) / 2, top = h.y + (h.height - picture.height) / 2;
    for (int y = h.y; y < h.y + h.height; ++y)
      for (int x = h.x; x < h.x + h.width; ++x)
        if (picture.inside(x - left, y - top)) out.at(x, y) = picture.at(x - left, y - top);
  }
  return out;
}

// Heads of other sizes, the smaller first or second; pictures with odd
// margins, one larger than the small head both ways, and one wider than the
// large head: each cut at its head's edges, where no head below repaints it.
TEST_F(X11Root, CentresOnHeadsOfOtherSizesInEitherOrderWithTheOddPixelRightAndBelow) {
  const gdi::Surface small = hashedPicture(300, 200), large = hashedPicture(700, 500), wide = hashedPicture(901, 300);
  for (bool smallFirst : {true, false}) {
    SCOPED_TRACE(smallFirst ? "601x401 then 800x600" : "800x600 then 601x401");
    testing::XServer server = smallFirst ? testing::startTwoHeads(601, 401, 800, 600)
                                         : testing::startTwoHeads(800, 600, 601, 401);
    use(server);
    const std::vector<Monitor> heads = smallFirst ? std::vector<Monitor>{{0, 0, 601, 401}, {601, 0, 800, 600}}
                                                  : std::vector<Monitor>{{0, 0, 800, 600}, {800, 0, 601, 401}};
    X11RootBackend backend;
    for (const gdi::Surface* picture : {&small, &large, &wide}) {
      SCOPED_TRACE(picture->width);
      backend.show(HostWallpaper{picture, gdi::WallpaperMode::Centre, kBackground}, "");
      const RootState root = readRoot(server.display);
      const gdi::Surface expected = centredOnHeads(*picture, 1401, 600, heads);
      EXPECT_EQ(wrongPixels(root.pixmap, expected), 0);
      // The window shows only what a head shows.
      gdi::Surface seen = root.window;
      for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
          if (std::none_of(heads.begin(), heads.end(), [&](const Monitor& h) {
                return x >= h.x && x < h.x + h.width && y >= h.y && y < h.y + h.height;
              }))
            seen.at(x, y) = expected.at(x, y);
      EXPECT_EQ(wrongPixels(seen, expected), 0);
    }
  }
}

// No monitor reported (no RandR, no Xinerama): the root is one.
TEST_F(X11Root, AServerThatReportsNoMonitorsIsOneHead) {
  testing::XServer server = testing::startXvfb("321x201x24", {"-extension", "RANDR"});
  use(server);
  const gdi::Surface picture = hashedPicture(100, 50);
  X11RootBackend().show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, kBackground}, "");
  EXPECT_EQ(wrongPixels(readRoot(server.display).window, centredOnHeads(picture, 321, 201, {{0, 0, 321, 201}})), 0);
}

struct Probe {
  int x, y;
  std::uint32_t colour;
};

// The probes the root does not show, as text.
std::string wrongProbes(const gdi::Surface& root, const std::vector<Probe>& probes) {
  std::string wrong;
  for (const Probe& p : probes)
    if (!root.inside(p.x, p.y) || root.at(p.x, p.y) != p.colour) {
      char text[64];
      std::snprintf(text, sizeof text, " (%d,%d) is %06X not %06X", p.x, p.y,
                    root.inside(p.x, p.y) ? root.at(p.x, p.y) : 0u, p.colour);
      wrong += text;
    }
  return wrong;
}

// Every mode on a landscape head of 800x600 beside a portrait one of 600x800,
// for a wide picture (three bands of 400x400, red, green, blue, left to right)
// and a tall one (three of 300x300, top to bottom): each head shows the
// picture as the system's desktop of its size would, span one picture over
// the 1400x800 of both.
TEST_F(X11Root, EveryModeOnTwoHeadsOfOtherSizesAndOrientations) {
  testing::XServer server = testing::startTwoHeads(800, 600, 600, 800);
  use(server);
  constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, D = kBackground;
  gdi::Surface wide(1200, 400), tall(300, 900);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 1200; ++x) wide.at(x, y) = x < 400 ? R : x < 800 ? G : B;
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 300; ++x) tall.at(x, y) = y < 300 ? R : y < 600 ? G : B;
  struct Case {
    const gdi::Surface* picture;
    gdi::WallpaperMode mode;
    std::vector<Probe> probes;  // the second head starts at x 800
  };
  const Case cases[] = {
      // Its own size, cut at each head's edges.
      {&wide,
       gdi::WallpaperMode::Centre,
       {{400, 50, D}, {10, 300, R}, {400, 300, G}, {790, 300, B}, {1100, 100, D}, {810, 400, R}, {1390, 400, B}}},
      {&wide, gdi::WallpaperMode::Tile, {{10, 10, R}, {500, 300, G}, {1000, 500, B}, {1300, 10, R}, {400, 700, G}}},
      // 1800x600 from -500 on the first; 2400x800 from -900 on the second, green only.
      {&wide, gdi::WallpaperMode::Fill, {{50, 300, R}, {400, 10, G}, {750, 590, B}, {810, 10, G}, {1390, 790, G}}},
      // 800x267 from row 166; 600x200 from row 300.
      {&wide,
       gdi::WallpaperMode::Fit,
       {{400, 100, D},
        {100, 300, R},
        {400, 300, G},
        {700, 300, B},
        {400, 500, D},
        {1100, 100, D},
        {850, 400, R},
        {1100, 400, G},
        {1350, 400, B},
        {1100, 700, D}}},
      {&wide,
       gdi::WallpaperMode::Stretch,
       {{100, 10, R}, {400, 590, G}, {700, 300, B}, {900, 100, R}, {1100, 700, G}, {1300, 400, B}}},
      // 2400x800 from -500 over both: green from 300 to 1100.
      {&wide, gdi::WallpaperMode::Span, {{100, 300, R}, {500, 300, G}, {790, 590, G}, {1000, 10, G}, {1200, 790, B}}},
      // 200x600 from column 300; 267x800 from column 966.
      {&tall,
       gdi::WallpaperMode::Fit,
       {{100, 300, D},
        {400, 100, R},
        {400, 300, G},
        {400, 500, B},
        {700, 300, D},
        {850, 400, D},
        {1100, 100, R},
        {1100, 400, G},
        {1100, 700, B},
        {1350, 400, D}}},
      // 800x2400 from -900: green only; 600x1800 from -500.
      {&tall, gdi::WallpaperMode::Fill, {{10, 10, G}, {790, 590, G}, {1100, 50, R}, {1100, 400, G}, {1100, 750, B}}},
      // 1400x4200 from -1700 over both: green only.
      {&tall, gdi::WallpaperMode::Span, {{10, 10, G}, {700, 300, G}, {1390, 790, G}}},
  };
  X11RootBackend backend;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.picture == &wide ? "wide " : "tall ") << static_cast<int>(c.mode));
    backend.show(HostWallpaper{c.picture, c.mode, kBackground}, "");
    RootState root = readRoot(server.display);
    ASSERT_EQ(root.window.width, 1400);
    ASSERT_EQ(root.window.height, 800);
    EXPECT_EQ(wrongProbes(root.window, c.probes), "");
    // Below the first head, where no head shows it, the root's picture has the desktop colour.
    if (c.mode != gdi::WallpaperMode::Tile) {
      EXPECT_EQ(wrongProbes(root.pixmap, {{400, 700, D}}), "");
    }
    int differ = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1400; ++x) differ += (x >= 800 || y < 600) && root.pixmap.at(x, y) != root.window.at(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// Servers that take the pixels another way: without shared memory, and at 16 bits a pixel.
TEST_F(X11Root, ServersWithoutSharedMemoryOrTrueColourOf24Bits) {
  struct Case {
    const char* what;
    std::string screen;
    std::vector<std::string> options;
    std::function<std::uint32_t(std::uint32_t)> stored;  // a pixel as the server keeps it
  };
  const Case cases[] = {
      {"no MIT-SHM", "64x48x24", {"-extension", "MIT-SHM"}, [](std::uint32_t p) { return p; }},
      {"16 bits",
       "64x48x16",
       {},
       [](std::uint32_t p) { return (p >> 19 & 0x1F) << 11 | (p >> 10 & 0x3F) << 5 | (p >> 3 & 0x1F); }},
  };
  gdi::Surface picture = markedPicture(10, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::XServer server = testing::startXvfb(c.screen, c.options);
    use(server);
    X11RootBackend().show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0}, "");
    gdi::Surface expected = expectedRoot(picture, true, 64, 48, {}, 0, 0);
    for (std::uint32_t& p : expected.pixels) p = c.stored(p);
    EXPECT_EQ(wrongPixels(readRoot(server.display).window, expected), 0);
  }
}

// The first change keeps the root's picture, and later runs keep that; the
// restore puts it back and frees Tessivo's pixmap; a root that had none gets
// none again.
TEST_F(X11Root, TheRestorePutsBackTheRootThatWasThere) {
  testing::XServer server = testing::startXvfb("320x200x24");
  use(server);
  gdi::Surface first = markedPicture(16, 8), second = markedPicture(5, 3);
  const std::string place = folder.path();
  {
    Bridge bridge("x11", std::make_unique<X11RootBackend>(), place);
    bridge.show(HostWallpaper{&first, gdi::WallpaperMode::Tile, 0});  // what "the user" had: restore-x11 records none
    ASSERT_FALSE(bridge.resting());
  }
  const unsigned long drawn = readRoot(server.display).rootPmapId;
  ASSERT_TRUE(testing::pixmapExists(server.display, drawn));
  bool ok = false;
  restoreHostDesktops(place, ok);
  ASSERT_TRUE(ok);
  RootState bare = readRoot(server.display);
  EXPECT_EQ(bare.rootPmapId, 0u);
  EXPECT_EQ(bare.esetrootPmapId, 0u);
  EXPECT_FALSE(testing::pixmapExists(server.display, drawn));  // freed in the server, not only forgotten

  X11RootBackend().show(HostWallpaper{&first, gdi::WallpaperMode::Tile, 0}, "");  // the user's own picture
  const RootState users = readRoot(server.display);
  // Two runs: the second keeps the restore file the first wrote.
  for (bool tiled : {false, true}) {
    Bridge bridge("x11", std::make_unique<X11RootBackend>(), place);
    bridge.show(HostWallpaper{&second, tiled ? gdi::WallpaperMode::Tile : gdi::WallpaperMode::Centre, kBackground});
    ASSERT_FALSE(bridge.resting());
  }
  const RootState ours = readRoot(server.display);
  EXPECT_GT(wrongPixels(ours.window, users.window), 0);
  restoreHostDesktops(place, ok);
  ASSERT_TRUE(ok);
  const RootState restored = readRoot(server.display);
  EXPECT_EQ(wrongPixels(restored.window, users.window), 0);
  EXPECT_EQ(restored.esetrootPmapId, restored.rootPmapId);
  EXPECT_FALSE(testing::pixmapExists(server.display, ours.rootPmapId));
}

// A nested server whose root can be resized (to sizes of its mode list).
testing::XServer startResizableRoot(const std::string& size) {
  testing::XServer outer = testing::startXvfb("800x600x24");
  testing::XServer server;
  server.processes = std::move(outer.processes);
  server.processes.push_back(
      base::testing::startXephyr(outer.display, {"-screen", size, "-resizeable"}, server.display));
  return server;
}

void resizeRoot(const testing::XServer& server, int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  testing::run({"timeout", "10", "xrandr", "-s", size}, {{"DISPLAY", server.display}});
  ASSERT_EQ(readRoot(server.display).window.width, width) << "the root was not resized to " << size;
}

// The pixmap is drawn again while the root keeps its size; once the root is
// resized, a new one of the new size takes its place and the old one goes.
TEST_F(X11Root, TheKeptPixmapServesOnlyARootOfItsSize) {
  testing::XServer server = startResizableRoot("320x240");
  use(server);
  gdi::Surface picture = markedPicture(50, 30);
  X11RootBackend backend;
  backend.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0}, "");
  const unsigned long first = readRoot(server.display).rootPmapId;
  backend.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0}, "");
  EXPECT_EQ(readRoot(server.display).rootPmapId, first);
  resizeRoot(server, 640, 480);
  backend.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0}, "");
  const RootState grown = readRoot(server.display);
  EXPECT_NE(grown.rootPmapId, first);
  EXPECT_FALSE(testing::pixmapExists(server.display, first));
  const gdi::Surface expected = expectedRoot(picture, true, 640, 480, {}, 0, 0);
  EXPECT_EQ(wrongPixels(grown.window, expected), 0);
  EXPECT_EQ(wrongPixels(grown.pixmap, expected), 0);
}

// The root saved before the first change is put back as it was, at the
// corner, black where the root has grown since: not repeated over it.
TEST_F(X11Root, ARootSavedBeforeTheRootGrewIsRestoredAtTheCorner) {
  testing::XServer server = startResizableRoot("320x240");
  use(server);
  gdi::Surface users = markedPicture(32, 24), ours = markedPicture(5, 3);
  X11RootBackend().show(HostWallpaper{&users, gdi::WallpaperMode::Centre, 0x00FF00}, "");  // the user's own root
  const gdi::Surface before = readRoot(server.display).window;
  {
    Bridge bridge("x11", std::make_unique<X11RootBackend>(), folder.path());
    bridge.show(HostWallpaper{&ours, gdi::WallpaperMode::Tile, kBackground});
    ASSERT_FALSE(bridge.resting());
  }
  resizeRoot(server, 640, 480);
  bool ok = false;
  restoreHostDesktops(folder.path(), ok);
  ASSERT_TRUE(ok);
  gdi::Surface expected(640, 480, 0);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) expected.at(x, y) = before.at(x, y);
  EXPECT_EQ(wrongPixels(readRoot(server.display).window, expected), 0);
}

// Two instances on one display (one data folder): each change of either shows,
// neither rests when the other has freed the pixmap it drew last.
TEST_F(X11Root, TwoInstancesTakeTurnsOnOneRoot) {
  testing::XServer server = testing::startXvfb("64x48x24");
  use(server);
  gdi::Surface one = markedPicture(6, 4), other = markedPicture(3, 5);
  Bridge first("x11", std::make_unique<X11RootBackend>(), folder.path());
  Bridge second("x11", std::make_unique<X11RootBackend>(), folder.path());
  for (int turn = 0; turn < 3; ++turn) {
    for (auto [bridge, picture] : {std::pair{&first, &one}, std::pair{&second, &other}}) {
      bridge->show(HostWallpaper{picture, gdi::WallpaperMode::Tile, 0});
      ASSERT_FALSE(bridge->resting()) << turn;
      EXPECT_EQ(wrongPixels(readRoot(server.display).window, expectedRoot(*picture, true, 64, 48, {}, 0, 0)), 0);
    }
  }
}

// A server that stops answering (SIGSTOP) between two changes, or before the
// first, is a failure of the bridge within the bound, not a freeze.
TEST_F(X11Root, AServerThatStopsAnsweringIsAFailureWithinItsBound) {
  testing::XServer server = testing::startXvfb("64x48x24");
  use(server);
  gdi::Surface picture = markedPicture(4, 4);
  Bridge running("x11", std::make_unique<X11RootBackend>(), folder.path());
  running.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  ASSERT_FALSE(running.resting());
  const pid_t xvfb = server.processes.front()->pid();
  kill(xvfb, SIGSTOP);
  Bridge starting("x11", std::make_unique<X11RootBackend>(), folder.path());
  ::testing::internal::CaptureStderr();
  running.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0});  // unbounded, these never return
  starting.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0});
  const std::string said = ::testing::internal::GetCapturedStderr();
  kill(xvfb, SIGCONT);
  EXPECT_TRUE(running.resting());
  EXPECT_TRUE(starting.resting());
  EXPECT_EQ(said,
            "tessivo: the host desktop (x11) keeps its wallpaper for the rest of this run: the X server did not answer "
            "within 2 s\n"
            "tessivo: the host desktop (x11) keeps its wallpaper for the rest of this run: the X server did not answer "
            "within 2 s\n");
}

// A server that goes away between two changes is a failure, not the end of the process.
TEST_F(X11Root, AServerThatGoesAwayIsAFailure) {
  gdi::Surface picture = markedPicture(4, 4);
  X11RootBackend backend;
  {
    testing::XServer server = testing::startXvfb("64x48x24");
    use(server);
    backend.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0}, "");
  }
  EXPECT_THROW(backend.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0}, ""), Failure);
}

// No server: the bridge says so once and rests; the program goes on.
TEST_F(X11Root, WithoutAServerTheBridgeRests) {
  setenv("DISPLAY", ":59999", 1);
  gdi::Surface picture = markedPicture(4, 4);
  Bridge bridge("x11", std::make_unique<X11RootBackend>(), folder.path());
  ::testing::internal::CaptureStderr();
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(bridge.resting());
  EXPECT_NE(said.find("cannot open the X display :59999"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace host_desktop
