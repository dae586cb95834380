// Command line of the launcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boot {

struct Options {
  bool headless = false;
  // Without --screen: 640x480 headless, as scripts and tests expect; 1024x768 in a
  // real window, room for the main window and the preview beside it.
  int screenWidth = 0;
  int screenHeight = 0;
  bool screenGiven = false;
  int scale = 0;  // 0: the host desktop's own
  // --windows: "seamless" (each window on the host's desktop) or "desktop" (one window
  // holding the whole screen); empty when not given.
  std::string windows;
  std::vector<std::pair<char, std::string>> drives;  // upper-case letter, host directory
  std::optional<std::uint32_t> clockStart;
  std::string script;  // host path, empty for none
  std::string program = "TESSIVOW";
  bool help = false;
  bool version = false;
  // --autostart: "on" or "off"; empty when not given.
  std::string autostart;
  // --at-login: started by the session, which may not have its window manager yet.
  bool atLogin = false;
  // --host-wallpaper: auto, off or a backend's name; empty when not given.
  std::string hostWallpaper;
  bool restoreHostWallpaper = false;
};

// The values --host-wallpaper takes, and them as a sentence ("auto, off, ... or NAME").
bool isHostWallpaperMode(const std::string& mode);
std::string hostWallpaperModes();

struct ParsedOptions {
  Options options;
  std::string error;  // empty on success
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

// The usage text printed for --help and after an error.
std::string usage();

}  // namespace boot
