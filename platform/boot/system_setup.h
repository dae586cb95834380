// Bringing up the system before anything runs: clock, screen, drives,
// Windows directory, the window system's classes.
#pragma once

#include <string>
#include <vector>

#include "platform/boot/drive_settings.h"
#include "platform/boot/options.h"

namespace boot {

// The defaults, the user's drives.ini and the --drive options combined; the
// file's mistakes are added to `warnings`.
std::vector<DriveEntry> chosenDrives(const Options& options, std::vector<std::string>& warnings);

// Maps the drives (A: without a disk unless given) and prepares drive C:.
// A drive whose folder is missing is mapped but not ready, with a warning.
// Returns an error text, empty on success.
std::string mapDrives(const std::vector<DriveEntry>& drives, std::vector<std::string>& warnings);

// Returns an error text, empty on success.
std::string setUpSystem(const Options& options, const std::vector<DriveEntry>& drives,
                        std::vector<std::string>& warnings);

}  // namespace boot
