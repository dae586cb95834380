/*
 * Picks the host backend for a run, forwards the desktop's wallpaper changes to it, and restores
 * the host's desktops on request. chosenHostBackend settles the mode and turns auto into a
 * detected backend; connectHostDesktop takes that name and registers a watcher that passes each
 * change to the bridge. An empty name means that no bridge is made. Problems with the settings or
 * the detection are added to the caller's warnings and do not stop the run.
 */
#include "platform/boot/host_wallpaper.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/boot/host_folders.h"
#include "platform/boot/settings_file.h"
#include "platform/host_desktop/layer_shell_backend.h"
#include "platform/host_desktop/session_detect.h"
#include "platform/user/desktop/desktop.h"

namespace boot {

namespace {

std::string lowerCase(std::string s) {
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string readSettingsMode(std::vector<std::string>& warnings) {
  const std::string path = launcherSettingsPath();
  SettingsText file = readSettingsFile(path);
  if (!file.refusal.empty()) {
    // What it says cannot be known: the host desktop is left as it is.
    warnings.push_back(file.refusal + "; the host desktop is left alone (host-wallpaper = off)");
    return "off";
  }
  return hostWallpaperSetting(file.text, path, warnings);
}

}  // namespace

std::string launcherSettingsPath() { return launcherConfigPath("launcher.ini"); }

std::string hostWallpaperSetting(std::string_view text, const std::string& name, std::vector<std::string>& warnings) {
  std::string mode;
  for (const SettingLine& line : settingLines(text, name)) {
    std::string key = lowerCase(line.key);
    // No mode holds "#" or ";": what follows one is a comment.
    std::string value = lowerCase(trimBlanks(std::string_view(line.value).substr(0, line.value.find_first_of("#;"))));
    if (key != "host-wallpaper") {
      warnings.push_back(line.where + ": unknown setting \"" + line.text + "\"");
    } else if (!isHostWallpaperMode(value)) {
      warnings.push_back(line.where + ": host-wallpaper wants " + hostWallpaperModes() + ", not \"" + line.value +
                         "\"; your desktop is left alone");
      // Reading goes on after a bad mode, and the last host-wallpaper line decides: a valid one
      // further down replaces this off.
      mode = "off";
    } else {
      mode = value;
    }
  }
  return mode;
}

std::string chosenHostBackend(const Options& options, std::vector<std::string>& warnings) {
  std::string mode = options.hostWallpaper;
  // Headless runs leave the host alone unless the command line asks.
  if (mode.empty() && !options.headless) mode = readSettingsMode(warnings);
  if (mode.empty()) mode = options.headless ? "off" : "auto";
  // Here the mode is settled. off gives no backend, and a mode other than auto is itself the
  // backend's name, used without any detection.
  if (mode == "off") return {};
  if (mode != "auto") return mode;
  std::string detected = host_desktop::detectBackend(
      [](const char* name) {
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
      },
      host_desktop::compositorOffersLayerShell);
  if (detected.empty())
    warnings.push_back(
        "no desktop of this session that Tessivo can set; the wallpaper stays inside its window"
        " (--host-wallpaper names one)");
  return detected;
}

std::unique_ptr<host_desktop::Bridge> connectHostDesktop(const std::string& backend) {
  // No watcher is registered in this case.
  if (backend.empty()) return nullptr;
  auto bridge = std::make_unique<host_desktop::Bridge>(backend, host_desktop::makeBackend(backend),
                                                       host_desktop::defaultFolder());
  // The watcher keeps a plain pointer, so the returned bridge must stay alive for as long as
  // wallpaper changes can be reported.
  user::setWallpaperWatcher([target = bridge.get()](const user::WallpaperChange& change) {
    host_desktop::HostWallpaper shown{change.picture, change.mode, change.background, {}};
    for (const user::MonitorPicture& m : change.monitors) {
      // The monitor's place in host pixels, not its scaled rectangle on the system's screen, since
      // the picture goes to the host.
      const user::HostArea& at = m.monitor.host;
      shown.monitors.push_back(host_desktop::OwnPicture{
          host_desktop::Monitor{at.x, at.y, at.width, at.height, m.monitor.name, m.monitor.primary}, m.picture,
          m.mode});
    }
    target->show(shown);
  });
  return bridge;
}

int restoreHostWallpaper() {
  const std::string folder = host_desktop::defaultFolder();
  if (folder.empty()) {
    std::fprintf(stderr,
                 "tessivo: neither XDG_DATA_HOME nor HOME is set, so Tessivo cannot tell where its"
                 " restore files are\n");
    return 1;
  }
  // The restore runs once, before the loop prints its first line, so ok is settled by then and all
  // lines go to the same stream.
  bool ok = true;
  for (const std::string& line : host_desktop::restoreHostDesktops(folder, ok))
    std::fprintf(ok ? stdout : stderr, "tessivo: %s\n", line.c_str());
  return ok ? 0 : 1;
}

}  // namespace boot
