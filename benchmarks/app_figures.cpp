/*
 * Boots the system inside this process, runs the program on it and takes the timings from within,
 * while the program's main window is idle. runAppFigures sets up the drives and a headless screen,
 * installs an idle handler and starts the program; the handler then calls measure, which goes
 * through the rounds and prints the samples. The timed steps share the main window, the current
 * directory and the wallpaper, so they run one after the other. An operation's effect is checked
 * before its time is printed, and a failed check throws.
 */
#include "benchmarks/app_figures.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/mainwindow/file_lists.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/group_list.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "benchmarks/fixtures.h"
#include "benchmarks/measure.h"
#include "forms/statements.h"
#include "platform/boot/program_start.h"
#include "platform/boot/system_setup.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/robot/robot.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/messages/message_loop.h"

namespace bench {

namespace {

// A point of the desktop that no window of the program covers.
constexpr int kProbeX = 60, kProbeY = 20;

// Throws rather than returns, so a caller never goes on to print the time of something that did
// not happen.
void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Checks the setting first and then the screen itself, by one pixel. The pixel is looked up in the
// picture's own coordinates: a tiled picture starts at 0,0, a centred one at half of what the
// screen has left over, which is 0 again for a picture of the screen's size.
void checkWallpaperShown(int shade, bool tiled) {
  check(user::wallpaperPath() == kWallpaperDosPaths[shade] &&
            (user::wallpaperMode() == gdi::WallpaperMode::Tile) == tiled,
        "the wallpaper was not set");
  const gdi::Surface& screen = gdi::Screen::system().surface();
  int left = tiled ? 0 : (screen.width - kWallpaperWidth) / 2;
  int top = tiled ? 0 : (screen.height - kWallpaperHeight) / 2;
  check(screen.at(kProbeX, kProbeY) == wallpaperPixel(kProbeX - left, kProbeY - top, shade),
        "the desktop does not show the new wallpaper");
}

// One change: the program's own call (the picture is read there), then the
// loop's work until the desktop and every window over it are painted again.
void measureWallpaperChange(int shade, std::int16_t mode) {
  // Three spans come from these readings: start to applied is the load, start to painted the whole
  // change, and painted onwards the write. CPU time is read beside the clock and covers the whole
  // change.
  double start = nowMs(), startCpu = cpuMs();
  app::ApplyWallpaper(kWallpaperDosPaths[shade], mode);
  double applied = nowMs();
  user::runUntilIdle();
  double painted = nowMs(), paintedCpu = cpuMs();
  bool tiled = mode == app::IndicateTile;
  // Comes after the readings above, so that its cost stays out of the load, the CPU time and the
  // whole change.
  checkWallpaperShown(shade, tiled);
  // WIN.INI reaches the disk once the screen is painted, before the system waits.
  kernel::flushHeldWrites();
  printSample(tiled ? "wallpaper_tiled_write" : "wallpaper_centred_write", nowMs() - painted);
  printSample(tiled ? "wallpaper_tiled" : "wallpaper_centred", painted - start);
  printSample(tiled ? "wallpaper_tiled_load" : "wallpaper_centred_load", applied - start);
  printSample(tiled ? "wallpaper_tiled_cpu" : "wallpaper_centred_cpu", paintedCpu - startCpu);
}

// Takes the number of bitmaps the current directory is known to hold. A list that came out short
// would look fast, so the count is compared before the time is returned; it is asked for after the
// clock has stopped.
double fileListsMs(int bitmaps) {
  app::FrmMain& main = app::frmMain();
  double start = nowMs();
  app::RefreshFileLists();
  user::runUntilIdle();
  double ms = nowMs() - start;
  LRESULT listed = SendMessage(main.lstFileList.hWnd(), LB_GETCOUNT, 0, 0);
  check(listed == bitmaps, "the file list holds " + std::to_string(listed) + " names");
  return ms;
}

// Reading every name of the directory and sorting them, in this process.
double readAndSortMs(const std::string& hostDir) {
  double start = nowMs();
  std::vector<std::string> names;
  DIR* dir = opendir(hostDir.c_str());
  // Has to come before the loop, since readdir needs an open directory.
  check(dir != nullptr, "cannot read " + hostDir);
  while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return nowMs() - start;
}

// Loading the 100-entry group list into the main window, until it is painted.
double loadingMs() {
  // LoadGroupList takes no arguments; the file to load is named through these two variables
  // beforehand.
  app::DlgPath = kGroupListDosPath;
  app::DlgFileName = "LIST100.GLT";
  double start = nowMs();
  app::LoadGroupList();
  user::runUntilIdle();
  double ms = nowMs() - start;
  LRESULT entries = SendMessage(app::frmMain().lstGroupList.hWnd(), LB_GETCOUNT, 0, 0);
  check(entries == kGroupListEntries, "the group list holds " + std::to_string(entries) + " entries");
  return ms;
}

// Reading the same file's lines in this process.
double readLinesMs(const std::string& hostPath) {
  double start = nowMs();
  std::ifstream in(hostPath, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The file has one line more than it has entries. A file that cannot be opened gives no lines
  // and fails here too.
  check(lines.size() == kGroupListEntries + 1, "cannot read " + hostPath);
  return nowMs() - start;
}

void measure(const std::string& driveC, const std::string& listedDir, int rounds) {
  check(robot::messageBoxOnTop() == 0, "a message box is up at start-up");
  // D: is made current once, before the rounds; after that they change only the directory on it.
  check(kernel::Drives::system().setCurrentDrive('D', kernel::currentTaskId()) == kernel::DosError::None,
        "drive D: is not ready");
  // Shade 0 is tiled and shade 1 centred, and the second flip brings the next round back to 0. The
  // last change of a round and the first of the next therefore also differ.
  int shade = 0;
  for (int round = 0; round < rounds; ++round) {
    // The picture changes every time, so that each change loads its file.
    measureWallpaperChange(shade, app::IndicateTile);
    shade ^= 1;
    measureWallpaperChange(shade, app::IndicateCenter);
    shade ^= 1;
    for (const ListedSize& size : kListedSizes) {
      forms::ChDir(std::string("D:\\") + size.folder);
      // One file in ten is a bitmap, so a folder of 10,000 files must list 1,000 names.
      printSample((std::string("filelists_") + size.folder).c_str(), fileListsMs(size.files / 10));
      // The same folder by its host path, as the reference for the figure just printed.
      printSample((std::string("readsort_") + size.folder).c_str(), readAndSortMs(listedDir + "/" + size.folder));
    }
    printSample("loading", loadingMs());
    printSample("loading_lines", readLinesMs(driveC + "/BENCH/LIST100.GLT"));
  }
}

}  // namespace

int runAppFigures(const std::string& driveC, const std::string& listedDir, int rounds) {
  boot::Options options;
  options.headless = true;
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  std::vector<boot::DriveEntry> drives{{'C', driveC, "bench"}, {'D', listedDir, "bench"}};
  std::vector<std::string> warnings;
  // An error text that is not empty means the system did not come up, and nothing can be measured.
  if (std::string error = boot::setUpSystem(options, drives, warnings); !error.empty()) throw std::runtime_error(error);
  // The handler has to be in place before runProgram, which keeps control until the program ends.
  // It holds its own copies of the paths and the number of rounds.
  user::setIdleHandler(
      [driveC, listedDir, rounds](std::int32_t) { measureAndEnd([&] { measure(driveC, listedDir, rounds); }); });
  // Getting past this call means that the measuring did not end the process, so the result is a
  // failure.
  boot::runProgram("TESSIVOW", "");
  std::fprintf(stderr, "tessivo_bench: the program ended before its main window was idle\n");
  return 1;
}

}  // namespace bench
