// The GSettings desktops through the real gsettings and its schemas, on a
// private keyfile store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/png_file.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/root_picture.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

struct Desktop {
  const char* name;
  const char* schema;
  const char* pictureKey;
  bool uri;  // the key holds a file: URI, not a path
};

const Desktop kDesktops[] = {
    {"gnome", "org.gnome.desktop.background", "picture-uri", true},
    {"cinnamon", "org.cinnamon.desktop.background", "picture-uri", true},
    {"mate", "org.mate.background", "picture-filename", false},
};

class GSettingsDesktops : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  std::map<std::string, std::string> env{
      {"GSETTINGS_BACKEND", "keyfile"}, {"XDG_CONFIG_HOME", home / "config"}, {"HOME", home.path()}};
  std::string folder = home / "wallpapers";

  std::string get(const Desktop& d, const std::string& key) {
    testing::Ran ran = testing::run({"gsettings", "get", d.schema, key}, env);
    EXPECT_EQ(ran.status, 0) << key;
    return ran.output.substr(0, ran.output.find_last_not_of('\n') + 1);
  }
  void set(const Desktop& d, const std::string& key, const std::string& value) {
    EXPECT_EQ(testing::run({"gsettings", "set", d.schema, key, value}, env).status, 0) << key;
  }
  // The picture the desktop's key names, read back from its PNG.
  std::optional<gdi::Surface> namedPicture(const Desktop& d) {
    std::string value = get(d, d.pictureKey);
    std::string path = value.substr(1, value.size() - 2);  // without the quotes
    if (d.uri) path = path.substr(std::string("file://").size());
    return gdi::readPng(path);
  }
  void show(const Desktop& d, const HostWallpaper& w) {
    ASSERT_EQ(testing::inChild(env,
                               [&] {
                                 Bridge bridge(d.name, makeBackend(d.name), folder);
                                 bridge.show(w);
                                 if (bridge.resting()) throw Failure("the bridge failed");
                               }),
              0);
  }
};

// Centred, then tiled, then removed: the keys read back as set, the PNG they
// name holds the picture's pixels, one PNG at a time; the restore puts the
// user's values back.
TEST_F(GSettingsDesktops, ShowTheWallpaperAndPutBackWhatWasThere) {
  gdi::Surface picture(7, 5);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = 0x102030u * static_cast<std::uint32_t>(i) & 0xFFFFFF;
  for (const Desktop& d : kDesktops) {
    SCOPED_TRACE(d.name);
    const std::string own = d.uri ? "'file:///home/me/own.jpg'" : "'/home/me/own.jpg'";
    set(d, d.pictureKey, own);
    set(d, "picture-options", "'zoom'");
    set(d, "primary-color", "'#010203'");

    show(d, HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0x3A6EA5});
    EXPECT_EQ(get(d, "picture-options"), "'centered'");
    EXPECT_EQ(get(d, "primary-color"), "'#3a6ea5'");
    std::optional<gdi::Surface> shown = namedPicture(d);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 7);
    EXPECT_EQ(shown->pixels, picture.pixels);
    if (std::string(d.name) == "gnome") {
      EXPECT_EQ(get(d, "picture-uri-dark"), get(d, "picture-uri"));
    }

    const std::string before = get(d, d.pictureKey);
    show(d, HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0x3A6EA5});
    EXPECT_EQ(get(d, "picture-options"), "'wallpaper'");
    EXPECT_NE(get(d, d.pictureKey), before);  // a new name, so that the desktop reloads
    EXPECT_EQ(testing::run({"sh", "-c", "ls " + folder + "/wallpaper-*.png | wc -l"}).output, "1\n");

    show(d, HostWallpaper{nullptr, gdi::WallpaperMode::Centre, 0x808000});
    if (d.uri) EXPECT_EQ(get(d, "picture-options"), "'none'");
    else  // no 'none' among its options: no picture
      EXPECT_EQ(get(d, d.pictureKey), "''");
    EXPECT_EQ(get(d, "primary-color"), "'#808000'");

    ASSERT_EQ(testing::inChild(env,
                               [&] {
                                 bool ok = false;
                                 restoreHostDesktops(folder, ok);
                                 if (!ok) throw Failure("the restore failed");
                               }),
              0);
    EXPECT_EQ(get(d, d.pictureKey), own);
    EXPECT_EQ(get(d, "picture-options"), "'zoom'");
    EXPECT_EQ(get(d, "primary-color"), "'#010203'");
    EXPECT_EQ(testing::run({"sh", "-c", "ls " + folder + " | wc -l"}).output, "0\n");
  }
}

// Each mode as the desktop's own picture-options, read back through the real
// schemas (all three have every one), the whole picture in the PNG.
TEST_F(GSettingsDesktops, EachModeIsTheDesktopsOwnPictureOption) {
  gdi::Surface picture(7, 5, 0x224466);
  const std::pair<gdi::WallpaperMode, const char*> modes[] = {
      {gdi::WallpaperMode::Centre, "'centered'"},   {gdi::WallpaperMode::Tile, "'wallpaper'"},
      {gdi::WallpaperMode::Fill, "'zoom'"},         {gdi::WallpaperMode::Fit, "'scaled'"},
      {gdi::WallpaperMode::Stretch, "'stretched'"}, {gdi::WallpaperMode::Span, "'spanned'"}};
  for (const Desktop& d : kDesktops) {
    for (const auto& [mode, option] : modes) {
      SCOPED_TRACE(std::string(d.name) + " " + option);
      show(d, HostWallpaper{&picture, mode, 0x3A6EA5});
      EXPECT_EQ(get(d, "picture-options"), option);
      EXPECT_EQ(get(d, "primary-color"), "'#3a6ea5'");
      std::optional<gdi::Surface> shown = namedPicture(d);
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->pixels, picture.pixels);
    }
  }
}

// Keys the user never set are reset by the restore, not written back with
// their defaults, which would pin them against a later change of default.
TEST_F(GSettingsDesktops, KeysAtTheirDefaultsAreResetNotPinned) {
  gdi::Surface picture(2, 2);
  const std::string keyfile = home / "config/glib-2.0/settings/keyfile";
  for (const Desktop& d : kDesktops) {
    SCOPED_TRACE(d.name);
    std::filesystem::remove(keyfile);  // every key at its default
    set(d, "picture-options", "'zoom'");
    show(d, HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0x3A6EA5});
    ASSERT_EQ(testing::inChild(env,
                               [&] {
                                 bool ok = false;
                                 restoreHostDesktops(folder, ok);
                                 if (!ok) throw Failure("the restore failed");
                               }),
              0);
    EXPECT_EQ(get(d, "picture-options"), "'zoom'");
    const std::string stored = "\n" + testing::run({"cat", keyfile}).output;
    for (const char* key : {d.pictureKey, "primary-color", "color-shading-type", "picture-uri-dark"})
      EXPECT_EQ(stored.find("\n" + std::string(key) + "="), std::string::npos) << key << " pinned in" << stored;
  }
}

// Each monitor its own: one picture of the monitors' bounding box, spanned,
// each monitor's region holding its own picture; a 30000-pixel monitor makes
// the whole smaller, not a picture past the budget.
TEST_F(GSettingsDesktops, EachMonitorsPictureIsComposedOverTheBoundingBoxAndSpanned) {
  const Desktop& gnome = kDesktops[0];
  gdi::Surface wide(80, 40, 0xFF0000), tall(40, 80, 0x00FF00);
  HostWallpaper shown{&wide, gdi::WallpaperMode::Centre, 0x3A6EA5, {}};
  shown.monitors = {OwnPicture{Monitor{0, 200, 800, 600, "L", true}, &wide, gdi::WallpaperMode::Centre, {}},
                    OwnPicture{Monitor{800, 0, 600, 800, "R", false}, &tall, gdi::WallpaperMode::Stretch, {}}};
  show(gnome, shown);
  EXPECT_EQ(get(gnome, "picture-options"), "'spanned'");
  std::optional<gdi::Surface> box = namedPicture(gnome);
  ASSERT_TRUE(box);
  ASSERT_EQ(box->width, 1400);
  ASSERT_EQ(box->height, 800);
  struct Probe {
    int x, y;
    std::uint32_t colour;
  } probes[] = {{400, 500, 0xFF0000}, {361, 481, 0xFF0000},  {355, 500, 0x3A6EA5},  {400, 100, 0x3A6EA5},
                {801, 1, 0x00FF00},   {1399, 799, 0x00FF00}, {1100, 400, 0x00FF00}, {799, 799, 0x3A6EA5}};
  for (const Probe& p : probes) EXPECT_EQ(box->at(p.x, p.y), p.colour) << p.x << "," << p.y;

  shown.monitors[1].monitor = Monitor{800, 0, 30000, 1, "R", false};
  show(gnome, shown);
  box = namedPicture(gnome);
  ASSERT_TRUE(box);
  EXPECT_LE(static_cast<long long>(box->width) * box->height, kMaxComposedPixels);
  EXPECT_GT(box->width, box->height);
}

// A store that keeps nothing is a failure, not a silent success.
TEST_F(GSettingsDesktops, ADesktopThatKeepsNothingIsAFailure) {
  env["GSETTINGS_BACKEND"] = "memory";
  gdi::Surface picture(2, 2);
  EXPECT_EQ(testing::inChild(env,
                             [&] {
                               Bridge bridge("gnome", makeBackend("gnome"), folder);
                               bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
                               if (!bridge.resting()) throw Failure("the bridge did not notice");
                             }),
            0);
}

// The bridge's line on standard error, from a child where the desktop is shown
// with `env`, or "" when it did not rest.
std::string failureLine(std::map<std::string, std::string> env, const char* desktop, const std::string& folder,
                        bool withoutBus = false) {
  base::testing::TempDir out;
  const std::string log = out / "stderr";
  gdi::Surface picture(2, 2, 0x112233);
  testing::inChild(env, [&] {
    if (withoutBus) {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      unsetenv("XDG_RUNTIME_DIR");
    }
    if (!std::freopen(log.c_str(), "w", stderr)) throw Failure("no log");
    Bridge bridge(desktop, makeBackend(desktop), folder);
    bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  });
  return base::testing::readAll(log);
}

// dconf on a real session bus: a paste reaches the store; once the bus stops
// (SIGSTOP) the paste is a failure within the bound, not a freeze.
TEST_F(GSettingsDesktops, DconfOnAStoppedBusIsAFailureWithinItsBound) {
  env["GSETTINGS_BACKEND"] = "dconf";
  testing::SessionBus bus = testing::startSessionBus(env);
  env["DBUS_SESSION_BUS_ADDRESS"] = bus.address;
  EXPECT_EQ(failureLine(env, "gnome", folder), "");
  EXPECT_EQ(get(kDesktops[0], "picture-options"), "'centered'");

  kill(bus.daemon->pid(), SIGSTOP);
  const std::string line = failureLine(env, "gnome", folder);
  kill(bus.daemon->pid(), SIGCONT);
  testing::endProcessesWithHome(home.path());
  EXPECT_NE(line.find("tessivo: the host desktop (gnome) keeps its wallpaper for the rest of this run: "
                      "the session bus did not answer within 2 s"),
            std::string::npos)
      << line;
}

// A bus that cannot start dconf's service (a bus without service folders):
// GSettings takes the values, dconf cannot keep them, and the paste says so.
TEST_F(GSettingsDesktops, DconfThatCannotKeepTheValuesIsAFailure) {
  env["GSETTINGS_BACKEND"] = "dconf";
  std::string config = base::testing::readAll("/usr/share/dbus-1/session.conf");
  const std::string services = "<standard_session_servicedirs />";
  ASSERT_NE(config.find(services), std::string::npos);
  base::testing::writeAll(home / "bus.conf", config.replace(config.find(services), services.size(), ""));
  testing::Background bus({"dbus-daemon", "--config-file=" + home / "bus.conf", "--nofork", "--print-address=3"}, env,
                          3);
  env["DBUS_SESSION_BUS_ADDRESS"] = bus.firstLine();
  const std::string line = failureLine(env, "gnome", folder);
  EXPECT_NE(line.find("tessivo: the host desktop (gnome) keeps its wallpaper for the rest of this run: the desktop's "
                      "settings store did not keep "),
            std::string::npos)
      << line;
}

// Without a bus dconf cannot commit: a paste says so in one line, and the
// restore is a failure that keeps the restore file and the picture it names.
TEST_F(GSettingsDesktops, DconfWithoutABusCannotPasteNorRestore) {
  const Desktop& gnome = kDesktops[0];
  gdi::Surface picture(3, 3, 0x445566);
  show(gnome, HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});  // on the keyfile store
  const std::string shownUri = get(gnome, "picture-uri");
  const std::string png = shownUri.substr(std::string("'file://").size(), shownUri.size() - 9);
  struct stat before {};
  ASSERT_EQ(stat(png.c_str(), &before), 0) << png;

  env["GSETTINGS_BACKEND"] = "dconf";
  const std::string line = failureLine(env, "gnome", folder, true);
  EXPECT_EQ(line,
            "tessivo: the host desktop (gnome) keeps its wallpaper for the rest of this run: "
            "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)\n");

  EXPECT_EQ(testing::inChild(env,
                             [&] {
                               unsetenv("DBUS_SESSION_BUS_ADDRESS");
                               unsetenv("XDG_RUNTIME_DIR");
                               bool ok = true;
                               restoreHostDesktops(folder, ok);
                               if (ok) throw Failure("the restore said it succeeded");
                             }),
            0);
  struct stat after {};
  EXPECT_EQ(stat(restoreFile(folder, "gnome").c_str(), &after), 0);
  EXPECT_EQ(stat(png.c_str(), &after), 0);
}

}  // namespace
}  // namespace host_desktop
