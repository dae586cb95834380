// The six figures of ./bench, each a median beside its reference from the same run.
#pragma once

#include <string>

namespace bench {

struct RunSettings {
  std::string work;      // scratch directory
  std::string self;      // this executable, started again for the figures measured inside the program
  std::string launcher;  // the tessivo executable
  int runs = 7;
  bool withDisplay = false;  // an X server in DISPLAY for feh and the SDL window
};

// The wallpapers of the program's drive C:, the listed directory, and the
// drive C: of the memory figure with its 100-entry group list.
void makeFixtures(const std::string& appDrive, const std::string& listedDir, const std::string& memoryDrive);

// Prints the table; returns 0 when every figure could be measured.
int runAllFigures(const RunSettings& settings);

}  // namespace bench
