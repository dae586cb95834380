/*
 * Finds the directory of the user's own drive C and fills it on a first start. WIN.INI marks a
 * finished first start, so it is created last.
 */
#include "platform/boot/user_drive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/boot/host_folders.h"
#include "platform/boot/sample_wallpapers.h"
#include "platform/kernel/xdg_folders.h"

namespace boot {

namespace {

// The WIN.INI of a fresh system: CP932, CRLF lines.
constexpr char kWinIni[] =
    "[windows]\r\n"
    "\r\n"
    "[Desktop]\r\n"
    "Wallpaper=(なし)\r\n"
    "TileWallpaper=0\r\n";

}  // namespace

std::string defaultDriveCDirectory() {
  std::string data = kernel::xdgDataHome();
  return data.empty() ? "" : data + "/tessivo/drive_c";
}

std::string prepareDriveC(const std::string& dir) {
  std::string windows = dir + "/WINDOWS";
  if (!makeDirectories(windows)) return "cannot create " + windows + ": " + std::strerror(errno);
  std::string winIni = windows + "/WIN.INI";
  struct stat st {};
  // Any existing WIN.INI ends the work here, so samples the user deleted do not come back.
  if (stat(winIni.c_str(), &st) == 0) return {};
  // A drive without WIN.INI is a first start: it gets the samples too.
  if (std::string error = writeSampleWallpapers(windows); !error.empty()) return error;
  // Reached only after the samples were written; had they failed, the next start would try again.
  std::FILE* f = std::fopen(winIni.c_str(), "wb");
  if (!f) return "cannot create " + winIni + ": " + std::strerror(errno);
  // The minus one leaves out the literal's terminating zero.
  bool ok = std::fwrite(kWinIni, 1, sizeof kWinIni - 1, f) == sizeof kWinIni - 1;
  // fclose stands first so that the file is closed even after a short write; its own failure
  // counts too.
  ok = std::fclose(f) == 0 && ok;
  return ok ? std::string{} : "cannot write " + winIni;
}

}  // namespace boot
