// The bridge's own files on the host: the restore file, the pictures, the
// saved root, and the scratch files they are written through.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/testing/temp_dir.h"
#include "platform/host_desktop/bridge.h"
#include "platform/host_desktop/safe_files.h"
#include "platform/host_desktop/tests/host_session.h"
#include "platform/host_desktop/x11_root_backend.h"
#include "platform/kernel/scratch_files.h"
#include "platform/kernel/tests/read_only_mount.h"

namespace host_desktop {
namespace {

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.' || std::string(e->d_name).starts_with(".~")) names.push_back(e->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A desktop that reads the picture from its file, and keeps nothing else.
struct FileDesktop : Backend {
  bool readsFile() const override { return true; }
  Settings current(const std::string&) override { return {{"picture", "none"}}; }
  void show(const HostWallpaper&, const std::string&) override {}
  void restore(const Settings&) override {}
};

// A process id that no process has now.
pid_t endedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(BridgeFiles, TheFolderIsTheUsersAloneAndNeverALink) {
  base::testing::TempDir home;
  gdi::Surface picture(2, 2, 0x102030);
  Bridge made("files", std::make_unique<FileDesktop>(), home / "data/wallpapers");
  made.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  ASSERT_FALSE(made.resting());
  struct stat st {};
  ASSERT_EQ(stat((home / "data/wallpapers").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  mkdir((home / "elsewhere").c_str(), 0700);
  ASSERT_EQ(symlink((home / "elsewhere").c_str(), (home / "linked").c_str()), 0);
  mkdir((home / "shared").c_str(), 0777);
  chmod((home / "shared").c_str(), 0777);
  for (const char* folder : {"linked", "shared"}) {
    Bridge bridge("files", std::make_unique<FileDesktop>(), home / folder);
    ::testing::internal::CaptureStderr();
    bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a folder of this user's own"), std::string::npos)
        << folder;
    EXPECT_TRUE(bridge.resting()) << folder;
  }
  EXPECT_TRUE(namesIn(home / "elsewhere").empty());
  EXPECT_TRUE(namesIn(home / "shared").empty());
}

// Links planted at the names Tessivo writes (the saved root, the scratch name
// an older run used) lead nowhere: the files beyond them keep their bytes.
TEST(BridgeFiles, APlantedLinkIsNeverFollowed) {
  testing::XServer server = testing::startXvfb("32x24x24");
  setenv("DISPLAY", server.display.c_str(), 1);
  base::testing::TempDir home;
  const std::string folder = home / "wallpapers", victim = home / "victim";
  base::testing::writeAll(victim, "the user's own file");
  mkdir(folder.c_str(), 0700);
  gdi::Surface users(4, 4, 0x445566), picture(3, 3, 0x778899);
  X11RootBackend().show(HostWallpaper{&users, gdi::WallpaperMode::Tile, 0}, "");  // the root the user had
  for (const std::string& name : {std::string("saved-x11-root.png"), "restore-x11.txt.tmp-" + std::to_string(getpid()),
                                  "saved-x11-root.png.tmp-" + std::to_string(getpid())})
    ASSERT_EQ(symlink(victim.c_str(), (folder + "/" + name).c_str()), 0);

  Bridge bridge("x11", std::make_unique<X11RootBackend>(), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  unsetenv("DISPLAY");
  ASSERT_FALSE(bridge.resting());
  EXPECT_EQ(base::testing::readAll(victim), "the user's own file");
  struct stat st {};
  ASSERT_EQ(lstat((folder + "/saved-x11-root.png").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_NE(base::testing::readAll(restoreFile(folder, "x11")).find("root = " + folder + "/saved-x11-root.png"),
            std::string::npos);
}

// What a killed run left is removed when the next one starts; what a running
// instance is writing, or shows, is its own.
TEST(BridgeFiles, ScratchAndPicturesOfEndedRunsGoButNotThoseOfRunningOnes) {
  base::testing::TempDir home;
  const std::string folder = home / "wallpapers";
  mkdir(folder.c_str(), 0700);
  pid_t killed = fork();
  if (killed == 0) {
    std::string scratch;
    kernel::makeScratchBeside(folder + "/restore-files.txt", scratch);
    raise(SIGKILL);
  }
  waitpid(killed, nullptr, 0);
  std::string running;
  const int fd = kernel::makeScratchBeside(folder + "/wallpaper-1-1-1.png", running);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string others = "wallpaper-5-" + std::to_string(getppid()) + "-1.png";
  const std::string ended = "wallpaper-5-" + std::to_string(endedProcess()) + "-1.png";
  base::testing::writeAll(folder + "/" + others, "PNG");
  base::testing::writeAll(folder + "/" + ended, "PNG");
  ASSERT_EQ(namesIn(folder).size(), 4u);

  gdi::Surface picture(2, 2, 0x102030);
  Bridge bridge("files", std::make_unique<FileDesktop>(), folder);
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Centre, 0});
  bridge.show(HostWallpaper{&picture, gdi::WallpaperMode::Tile, 0});
  std::vector<std::string> left = namesIn(folder);
  const std::string shown = "-" + std::to_string(getpid()) + "-2.png";
  std::erase_if(left, [&](const std::string& name) { return name.starts_with("wallpaper-") && name.ends_with(shown); });
  EXPECT_EQ(left, (std::vector<std::string>{running.substr(running.rfind('/') + 1), "restore-files.txt", others}));
  unlink(running.c_str());
}

// A disk that fills while the picture is written: the write fails, the file
// of that name keeps its bytes, and no scratch file stays behind.
TEST(BridgeFiles, APictureWriteThatRunsOutOfRoomFailsAndReplacesNothing) {
  base::testing::TempDir home;
  const std::string folder = home / "wallpapers";
  mkdir(folder.c_str(), 0700);
  gdi::Surface noise(200, 200);
  std::uint32_t seed = 12345;
  for (std::uint32_t& p : noise.pixels) p = (seed = seed * 1103515245 + 12345) >> 8;  // no PNG packs it small
  const std::string kept = "the picture shown before";
  int result = kernel::testing::inFullMount(
      folder, [&] { base::testing::writeAll(folder + "/wallpaper.png", kept); },
      [&] {
        try {
          replaceWithPng(folder + "/wallpaper.png", noise);
          return 1;
        } catch (const Failure&) {
        }
        if (base::testing::readAll(folder + "/wallpaper.png") != kept) return 2;
        return namesIn(folder) == std::vector<std::string>{"filler", "wallpaper.png"} ? 0 : 3;
      });
  if (result == kernel::testing::kNoReadOnlyMount) GTEST_SKIP() << "no user and mount namespaces for a mount";
  EXPECT_EQ(result, 0) << "1 the write succeeded, 2 the old picture changed, 3 a scratch file stayed";
}

}  // namespace
}  // namespace host_desktop
