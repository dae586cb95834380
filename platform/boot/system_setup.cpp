#include "platform/boot/system_setup.h"

#include <cstdio>

#include "platform/boot/user_drive.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/windows_dir.h"
#include "platform/user/controls/controls.h"
#include "platform/user/desktop.h"

namespace boot {

namespace {

std::string setUpDrives(const Options& options) {
  kernel::Drives& drives = kernel::Drives::system();
  drives.reset();
  drives.setNoDisk('A');
  std::string driveC;
  for (const auto& [letter, dir] : options.drives) {
    drives.map(letter, dir);
    if (letter == 'C') driveC = dir;
    else if (drives.checkReady(letter) != kernel::DosError::None)
      std::fprintf(stderr, "tessivo: drive %c: shows %s, which is no directory: the drive is not ready\n", letter,
                   dir.c_str());
  }
  if (driveC.empty()) {
    driveC = defaultDriveCDirectory();
    if (driveC.empty()) return "no home directory for drive C: (set HOME or XDG_DATA_HOME, or give --drive C=DIR)";
    drives.map('C', driveC);
  }
  return prepareDriveC(driveC);
}

}  // namespace

std::string setUpSystem(const Options& options) {
  kernel::Clock& clock = kernel::Clock::system();
  if (options.headless)
    clock.useVirtual(options.clockStart.value_or(0));
  else
    clock.useReal(options.clockStart.value_or(0));
  gdi::Screen::system().resize(options.screenWidth, options.screenHeight);
  if (std::string error = setUpDrives(options); !error.empty()) return error;
  kernel::WindowsDirectory::system().set("C:\\WINDOWS");
  user::registerStandardClasses();
  user::repaintScreen();
  return {};
}

}  // namespace boot
