// The launcher's side of the host desktop: which backend a run uses, and the
// desktop's wallpaper connected to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/boot/options.h"
#include "platform/host_desktop/bridge.h"

namespace boot {

// launcher.ini beside drives.ini: "host-wallpaper = MODE" in any case (# or ;
// starts a comment, on a line of its own or after the mode). The mode it
// names, "" when none; a line it cannot take is a warning, and a mode it
// cannot read is "off", since the user meant to choose.
std::string hostWallpaperSetting(std::string_view text, const std::string& name, std::vector<std::string>& warnings);
std::string launcherSettingsPath();

// --host-wallpaper, else in a window the settings file's mode, else auto in a
// window and off headless; auto becomes the backend the session suits ("" for none).
std::string chosenHostBackend(const Options& options, std::vector<std::string>& warnings);

// From now on every wallpaper the desktop takes also goes to the host's
// desktop through `backend` (none for ""). The bridge lives as long as the run.
std::unique_ptr<host_desktop::Bridge> connectHostDesktop(const std::string& backend);

// --restore-host-wallpaper: the exit code.
int restoreHostWallpaper();

}  // namespace boot
