// sway's IPC through a real headless sway: the background command it takes
// starts its background program on the picture.
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/tests/host_session.h"

namespace host_desktop {
namespace {

// True when process `pid` runs with `variable` in its environment.
bool runsWith(const std::string& pid, const std::string& variable) {
  std::string environment = base::testing::readAll("/proc/" + pid + "/environ");
  for (std::size_t at = 0; at < environment.size(); at = environment.find('\0', at) + 1) {
    if (environment.compare(at, variable.size() + 1, variable + '\0') == 0) return true;
    if (environment.find('\0', at) == std::string::npos) break;
  }
  return false;
}

// The command lines of the background programs of the compositor whose
// runtime folder is `run` (other tests may run compositors of their own).
std::vector<std::string> backgroundPrograms(const std::string& run) {
  std::vector<std::string> found;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    std::string line = base::testing::readAll(std::string("/proc/") + entry->d_name + "/cmdline");
    for (char& c : line)
      if (c == '\0') c = ' ';
    if (line.starts_with("swaybg ") && runsWith(entry->d_name, "XDG_RUNTIME_DIR=" + run)) found.push_back(line);
  }
  if (proc) closedir(proc);
  return found;
}

void pause(int ms) { poll(nullptr, 0, ms); }

// Waits for the compositor to act on a command, as a person would look.
std::vector<std::string> backgroundsOnceSettled(const std::string& run, const std::string& expected) {
  for (int i = 0; i < 400; ++i) {
    std::vector<std::string> now = backgroundPrograms(run);
    if (now.size() == 1 && (expected.empty() || now[0].find(expected) != std::string::npos)) return now;
    pause(50);
  }
  return backgroundPrograms(run);
}

class Sway : public ::testing::Test {
 protected:
  base::testing::TempDir home;
  std::unique_ptr<testing::Background> sway;

  void SetUp() override {
    if (!testing::programExists("sway") || !testing::programExists("swaybg")) GTEST_SKIP() << "sway is not installed";
    // sway refuses to run as root: it runs as nobody, and reads our pictures as such.
    const bool root = getuid() == 0;
    chmod(home.path().c_str(), 0755);
    std::string run = home / "run";
    mkdir(run.c_str(), 0700);
    if (root) chown(run.c_str(), 65534, 65534);
    base::testing::writeAll(home / "config", "output * bg #112233 solid_color\n");
    std::vector<std::string> argv{"sway", "-c", home / "config"};
    if (root) argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    sway = std::make_unique<testing::Background>(
        argv, std::map<std::string, std::string>{{"WLR_BACKENDS", "headless"},
                                                 {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                                 {"WLR_RENDERER", "pixman"},
                                                 {"XDG_RUNTIME_DIR", run},
                                                 {"HOME", home.path()}});
    for (int i = 0; i < 200 && socket_.empty(); ++i) {
      pause(50);
      if (DIR* dir = opendir(run.c_str())) {
        while (dirent* e = readdir(dir))
          if (std::string(e->d_name).starts_with("sway-ipc")) socket_ = run + "/" + e->d_name;
        closedir(dir);
      }
    }
    ASSERT_FALSE(socket_.empty()) << "sway did not start";
    setenv("SWAYSOCK", socket_.c_str(), 1);
  }
  void TearDown() override { unsetenv("SWAYSOCK"); }

  std::string socket_;
};

TEST_F(Sway, TheCompositorShowsThePictureCentredOrTiledAndItsOwnAgainOnRestore) {
  gdi::Surface picture(4, 4, 0x204060);
  const std::string folder = home / "wallpapers";
  Bridge bridge("sway", makeBackend("sway"), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0x3A6EA5});
  ASSERT_FALSE(bridge.resting());
  std::vector<std::string> shown = backgroundsOnceSettled(home / "run", "-m center");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("-i " + folder + "/wallpaper-"), std::string::npos) << shown[0];
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0x3A6EA5});
  EXPECT_EQ(backgroundsOnceSettled(home / "run", "-m tile").size(), 1u);
  bridge.show(HostWallpaper{nullptr, gdi::WallpaperMode::Centre, 0x3A6EA5});
  shown = backgroundsOnceSettled(home / "run", "-c #3a6ea5");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("3a6ea5"), std::string::npos) << shown[0];

  bool ok = false;
  restoreHostDesktops(folder, ok);
  EXPECT_TRUE(ok);
  // The background its configuration names.
  EXPECT_EQ(backgroundsOnceSettled(home / "run", "112233").size(), 1u);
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

}  // namespace
}  // namespace host_desktop
