#include "platform/boot/host_wallpaper.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/boot/host_folders.h"
#include "platform/host_desktop/session_detect.h"
#include "platform/user/desktop.h"

namespace boot {

namespace {

std::string trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r") - b + 1));
}

std::string readSettingsMode(std::vector<std::string>& warnings) {
  const std::string path = launcherSettingsPath();
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return hostWallpaperSetting(s.str(), path, warnings);
}

}  // namespace

std::string launcherSettingsPath() { return launcherConfigPath("launcher.ini"); }

std::string hostWallpaperSetting(std::string_view text, const std::string& name, std::vector<std::string>& warnings) {
  std::string mode;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::size_t equals = line.find('=');
    std::string key = trim(std::string_view(line).substr(0, equals));
    std::string value = equals == std::string::npos ? "" : trim(std::string_view(line).substr(equals + 1));
    std::string where = name + ":" + std::to_string(number);
    if (key != "host-wallpaper")
      warnings.push_back(where + ": unknown setting \"" + line + "\"");
    else if (!isHostWallpaperMode(value))
      warnings.push_back(where + ": host-wallpaper wants auto, off, x11, gnome, cinnamon, mate, xfce, kde or sway, not \"" +
                         value + "\"");
    else
      mode = value;
  }
  return mode;
}

std::string chosenHostBackend(const Options& options, std::vector<std::string>& warnings) {
  std::string mode = options.hostWallpaper;
  // Headless runs leave the host alone unless the command line asks.
  if (mode.empty() && !options.headless) mode = readSettingsMode(warnings);
  if (mode.empty()) mode = options.headless ? "off" : "auto";
  if (mode == "off") return {};
  if (mode != "auto") return mode;
  std::string detected = host_desktop::detectBackend([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  });
  if (detected.empty())
    warnings.push_back("no desktop of this session that Tessivo can set; the wallpaper stays inside its window"
                       " (--host-wallpaper names one)");
  return detected;
}

std::unique_ptr<host_desktop::Bridge> connectHostDesktop(const std::string& backend) {
  if (backend.empty()) return nullptr;
  auto bridge = std::make_unique<host_desktop::Bridge>(backend, host_desktop::makeBackend(backend),
                                                       host_desktop::defaultFolder());
  user::setWallpaperWatcher([target = bridge.get()](const user::WallpaperChange& change) {
    target->show(host_desktop::HostWallpaper{change.picture, change.tiled, change.background});
  });
  return bridge;
}

int restoreHostWallpaper() {
  const std::string folder = host_desktop::defaultFolder();
  bool ok = true;
  for (const std::string& line : host_desktop::restoreHostDesktops(folder, ok))
    std::fprintf(ok ? stdout : stderr, "tessivo: %s\n", line.c_str());
  return ok ? 0 : 1;
}

}  // namespace boot
