/*
 * Brings the system up in a fixed order: clock, screen, drives, Windows directory, window classes,
 * wallpaper. chosenDrives merges the drive lists, and setUpSystem passes the drives it is given to
 * mapDrives, since C:\WINDOWS can be resolved to a host folder only once drive C: is mapped.
 * Problems that leave the system usable are added to the warnings; an error text that is not empty
 * ends the set-up early.
 */
#include "platform/boot/system_setup.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>

#include "platform/boot/settings_file.h"
#include "platform/boot/user_drive.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/scratch_files.h"
#include "platform/kernel/windows_dir.h"
#include "platform/user/controls/controls.h"
#include "platform/user/desktop/desktop.h"

namespace boot {

namespace {

// The system reads no profile that is not a regular file or is too large (as
// if it were missing): each is said at the start.
void warnOfUnreadableProfiles(const std::string& windowsDir, std::vector<std::string>& warnings) {
  DIR* dir = opendir(windowsDir.c_str());
  if (!dir) return;
  std::vector<std::string> refused;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // The length test keeps the pointer inside the name; the last four characters are compared
    // without regard to case, so win.ini counts too.
    if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".INI") != 0) continue;
    if (std::string why = settingsRefusal(windowsDir + "/" + name); !why.empty()) refused.push_back(why);
  }
  closedir(dir);
  // readdir gives names in no set order; sorted, the warnings come out alike on each run.
  std::sort(refused.begin(), refused.end());
  warnings.insert(warnings.end(), refused.begin(), refused.end());
}

}  // namespace

std::vector<DriveEntry> chosenDrives(const Options& options, std::vector<std::string>& warnings) {
  DriveFile file = readDriveFile(driveSettingsPath());
  warnings.insert(warnings.end(), file.errors.begin(), file.errors.end());
  std::vector<DriveEntry> given;
  for (const auto& [letter, dir] : options.drives) given.push_back({letter, dir, "--drive"});
  // A later list wins for the same letter: an E: given by --drive replaces the E: of drives.ini.
  return combineDrives({defaultDrives(), file.entries, given});
}

std::string mapDrives(const std::vector<DriveEntry>& drives, std::vector<std::string>& warnings) {
  kernel::Drives& system = kernel::Drives::system();
  system.reset();
  // Set before the loop, so that a folder given for A: takes its place.
  system.setNoDisk('A');
  const DriveEntry* driveC = nullptr;
  for (const DriveEntry& drive : drives) {
    system.map(drive.letter, drive.hostDir);
    // C: is left out of the check because its folder may not exist until prepareDriveC has run
    // below.
    if (drive.letter == 'C') driveC = &drive;
    else if (system.checkReady(drive.letter) != kernel::DosError::None)
      warnings.push_back(std::string("drive ") + drive.letter + ": shows " + drive.hostDir + " (" + drive.origin +
                         "), which is no folder: the drive is not ready");
  }
  if (!driveC)
    return "no folder for drive C: (set HOME or XDG_DATA_HOME, give --drive C=DIR, or name one in " +
           driveSettingsPath() + ")";
  return prepareDriveC(driveC->hostDir);
}

std::string setUpSystem(const Options& options, const std::vector<DriveEntry>& drives,
                        std::vector<std::string>& warnings) {
  kernel::Clock& clock = kernel::Clock::system();
  // A headless run gets the virtual clock, on which a script's wait steps advance time without
  // sleeping.
  if (options.headless) clock.useVirtual(options.clockStart.value_or(0));
  else clock.useReal(options.clockStart.value_or(0));
  gdi::Screen::system().resize(options.screenWidth, options.screenHeight);
  if (std::string error = mapDrives(drives, warnings); !error.empty()) return error;
  kernel::WindowsDirectory::system().set("C:\\WINDOWS");
  const std::string windowsDir = kernel::Drives::system().resolve("C:\\WINDOWS").hostPath;
  // What a killed run was writing there is gone with it.
  kernel::removeScratchOfEndedRuns(windowsDir);
  warnOfUnreadableProfiles(windowsDir, warnings);
  user::registerStandardClasses();
  // The desktop shows the wallpaper WIN.INI names, as at the system's start.
  SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, nullptr, 0);
  user::repaintScreen();
  return {};
}

}  // namespace boot
