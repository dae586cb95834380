// Which host folders appear as which drives: the defaults, then the user's
// drives.ini, then --drive options, each overriding the one before.
//
// drives.ini holds one drive a line, `LETTER = FOLDER` (`P = ~/Pictures`),
// with `#` or `;` starting a comment line; `~` stands for the home folder,
// and an empty folder leaves a default drive out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boot {

struct DriveEntry {
  char letter = 0;      // upper case
  std::string hostDir;  // empty: no such drive
  std::string origin;   // where it was set, for messages: "drives.ini:3", "--drive", "default"
};

struct DriveFile {
  std::vector<DriveEntry> entries;
  std::vector<std::string> errors;  // "NAME:LINE: what is wrong"; such lines are left out
};

// $XDG_CONFIG_HOME/tessivo/drives.ini, or ~/.config/tessivo/drives.ini; empty
// without either variable.
std::string driveSettingsPath();

// The user's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs, else
// ~/Pictures; empty unless that folder exists and is not the home folder.
std::string picturesDirectory();

// C: in the data directory; P: the pictures folder when there is one.
std::vector<DriveEntry> defaultDrives();

// `name` is used in origins and errors.
DriveFile parseDriveFile(std::string_view text, const std::string& name);

// Reads the file at `path`; a missing file holds no entries.
DriveFile readDriveFile(const std::string& path);

// The drives to map, in letter order: a later entry of a letter replaces an
// earlier one, and an entry with an empty folder removes the letter.
std::vector<DriveEntry> combineDrives(const std::vector<std::vector<DriveEntry>>& layers);

// Adds `LETTER = FOLDER` at the end of the file, creating it (and its folder)
// with a heading that explains it. Returns an error text, empty on success.
std::string rememberDrive(const std::string& path, char letter, const std::string& hostDir);

}  // namespace boot
