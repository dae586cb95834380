// The Plasma shell's scripting call through a real plasmashell on an X server
// and a session bus of its own. Plasma is a large install, not in the
// packages the build sets up: without plasmashell the test is skipped.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <regex>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/png_file.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

class Plasma : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  std::map<std::string, std::string> env;
  testing::XServer server;
  testing::SessionBus bus;
  std::unique_ptr<testing::Background> shell;

  void SetUp() override {
    if (!testing::programExists("plasmashell")) GTEST_SKIP() << "plasmashell is not installed";
    server = testing::startXvfb("800x600x24");
    mkdir((home / "run").c_str(), 0700);
    env = {{"HOME", home.path()},
           {"XDG_CONFIG_HOME", home / "config"},
           {"XDG_DATA_HOME", home / "data"},
           {"XDG_RUNTIME_DIR", home / "run"},
           {"DISPLAY", server.display},
           {"QT_QUICK_BACKEND", "software"}};
    // The bus starts before its address is known, so the address joins env only afterwards, in
    // time for the shell and the later calls.
    bus = testing::startSessionBus(env);
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.address;
    shell = std::make_unique<testing::Background>(std::vector<std::string>{"plasmashell"}, env);
    // Ready once its scripting call answers with its desktops.
    for (int i = 0; i < 600 && !ready(); ++i) poll(nullptr, 0, 100);
    // The loop waits up to 600 times 100 ms, a minute plus the time of the calls; this last call
    // decides.
    ASSERT_TRUE(ready()) << "plasmashell did not start";
  }

  void TearDown() override {
    shell.reset();
    testing::endProcessesWithHome(home.path());
  }

  bool ready() { return evaluate("print(desktops().length)").find("('1',)") != std::string::npos; }
  std::string evaluate(const std::string& script) {
    return testing::run({"gdbus", "call", "--session", "--dest", "org.kde.plasmashell", "--object-path", "/PlasmaShell",
                         "--method", "org.kde.PlasmaShell.evaluateScript", script},
                        env)
        .output;
  }
  // The first desktop's image wallpaper settings, as the shell reads them.
  std::string imageSettings() {
    return evaluate(
        "var d = desktops()[0]; d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
        "print(d.wallpaperPlugin + '|' + d.readConfig('Image') + '|' + d.readConfig('FillMode'))");
  }
  int inChild(const std::function<void()>& body) { return testing::inChild(env, body); }
};

// Each mode as the image plugin's own FillMode (span covers each screen, as
// Plasma has no spanning mode); the restore puts back what was there.
TEST_F(Plasma, TheDesktopShowsThePictureInEachModeAndTheRestorePutsItBack) {
  const std::string before = imageSettings();
  const std::string folder = home / "wallpapers";
  gdi::Surface picture(6, 4);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = 0x0F1E2Du * static_cast<std::uint32_t>(i) & 0xFFFFFF;
  const std::pair<gdi::WallpaperMode, const char*> modes[] = {
      {gdi::WallpaperMode::Centre, "6"}, {gdi::WallpaperMode::Tile, "3"},    {gdi::WallpaperMode::Fill, "2"},
      {gdi::WallpaperMode::Fit, "1"},    {gdi::WallpaperMode::Stretch, "0"}, {gdi::WallpaperMode::Span, "2"}};
  for (const auto& [mode, fillMode] : modes) {
    SCOPED_TRACE(fillMode);
    ASSERT_EQ(inChild([&] {
                Bridge bridge("kde", makeBackend("kde"), folder);
                bridge.show(HostWallpaper{&picture, mode, 0x3A6EA5});
                if (bridge.resting()) throw Failure("the bridge failed");
              }),
              0);
    std::smatch m;
    const std::string now = imageSettings();
    ASSERT_TRUE(std::regex_search(now, m, std::regex("org\\.kde\\.image\\|file://([^|]+)\\|([0-9]+)"))) << now;
    EXPECT_EQ(m[2], fillMode);
    std::optional<gdi::Surface> shown = gdi::readPng(m[1]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixels, picture.pixels);
  }
  ASSERT_EQ(inChild([&] {
              bool ok = false;
              restoreHostDesktops(folder, ok);
              if (!ok) throw Failure("the restore failed");
            }),
            0);
  EXPECT_EQ(imageSettings(), before);
}

}  // namespace
}  // namespace host_desktop
