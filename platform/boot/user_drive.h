// The user's own drive C: in the XDG data directory.
#pragma once

#include <string>

namespace boot {

// $XDG_DATA_HOME/tessivo/drive_c, or ~/.local/share/tessivo/drive_c; empty
// when neither XDG_DATA_HOME nor HOME is set.
std::string defaultDriveCDirectory();

// Makes sure `dir` holds a WINDOWS directory with a WIN.INI (a [Desktop]
// section without wallpaper), creating what is missing and keeping what is
// there. The start that creates WIN.INI also adds the sample wallpapers
// (existing files of their names are kept). Returns an error text, empty on success.
std::string prepareDriveC(const std::string& dir);

}  // namespace boot
