// The figures of ./bench, each a median beside its reference from the same run.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct RunSettings {
  std::string work;      // scratch directory
  std::string self;      // this executable, started again for the figures measured inside the program
  std::string launcher;  // the tessivo executable
  int runs = 7;
  bool withDisplay = false;  // an X server in DISPLAY for feh and the SDL window
};

// The two wallpapers and the 100-entry group list on each drive C:, the
// listed directories of 1,000, 10,000 and 100,000 files (none where `listedDir` is "-"),
// and the drive whose list shows only a 4096 x 4096 wallpaper.
void makeFixtures(const std::vector<std::string>& drives, const std::string& listedDir, const std::string& largeDrive);

// Prints the table; returns 0 when every figure could be measured.
int runAllFigures(const RunSettings& settings);

// Figure 1 alone: Ctrl+N in the real window and in seamless mode, beside the root tools.
int runKeyFigure(const RunSettings& settings);

}  // namespace bench
