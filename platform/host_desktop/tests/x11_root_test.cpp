// The X root set through a real X server: one with a single screen, and two
// Xinerama heads in a nested server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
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
    backend.show(HostWallpaper{&picture, tiled ? gdi::WallpaperMode::Tile : gdi::WallpaperMode::Centre, kBackground}, "");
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
      {"16 bits", "64x48x16", {},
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
  bool ok = false;
  restoreHostDesktops(place, ok);
  ASSERT_TRUE(ok);
  RootState bare = readRoot(server.display);
  EXPECT_EQ(bare.rootPmapId, 0u);
  EXPECT_EQ(bare.esetrootPmapId, 0u);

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
