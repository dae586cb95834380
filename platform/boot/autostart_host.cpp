/*
 * Turns starting at login on and off by writing or removing a desktop entry in the user's
 * autostart folder. The entry is the packaged one, built in as text, with its Exec line replaced
 * by a command that reaches this launcher and carries the login options. Separately,
 * waitForWindowManager() lets a caller hold back until a window manager has announced itself.
 */
#include "platform/boot/autostart_host.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/boot/documentation.h"
#include "platform/boot/host_folders.h"
#include "platform/display/x11/window_manager.h"
#include "platform/kernel/xdg_folders.h"

namespace boot {

namespace {

// data/tessivo.desktop, as the package installs it.
constexpr const char* kDesktopEntry =
#include "desktop_entry.inc"
    ;

// One argument of an Exec line: quoted where the desktop entry format needs it.
std::string execArgument(const std::string& word) {
  std::string quoted;
  bool plain = !word.empty();
  for (char c : word) {
    if (c == '%') {
      // Doubled because a single % starts a field code in an Exec line; it does not by itself call
      // for quotes.
      quoted += "%%";
      continue;
    }
    bool safe = std::isalnum(static_cast<unsigned char>(c)) ||
                std::string_view("/._+-=,:@").find(c) != std::string_view::npos;
    plain = plain && safe;
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  if (plain) return quoted;
  // Inside quotes, then as a string value: each backslash is doubled once more.
  std::string escaped;
  // For example, a$b first becomes a\$b, then a\\$b here, and is returned as "a\\$b". An empty
  // word comes back as a pair of quotes.
  for (char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return "\"" + escaped + "\"";
}

// The command that starts this launcher: its name where installed, else its own path.
std::string launcherCommand() {
  if (commandName() == "tessivo") return "tessivo";
  std::error_code ec;
  std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? "tessivo" : self.string();
}

}  // namespace

std::string autostartEntryPath() {
  std::string home = kernel::xdgConfigHome();
  return home.empty() ? "" : home + "/autostart/tessivo.desktop";
}

std::string autostartEntry(const std::string& command, const std::string& hostWallpaper) {
  std::string exec = "Exec=" + execArgument(command) + " --at-login";
  if (!hostWallpaper.empty()) exec += " --host-wallpaper=" + hostWallpaper;
  std::string entry;
  std::string_view rest = kDesktopEntry;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Only lines that begin with Exec= are replaced, so a TryExec= line would pass through
    // unchanged.
    entry += line.starts_with("Exec=") ? exec : std::string(line);
    entry += '\n';
  }
  return entry;
}

int setAutostart(bool on, const std::string& hostWallpaper) {
  const std::string path = autostartEntryPath();
  if (path.empty()) {
    std::fprintf(stderr, "tessivo: neither XDG_CONFIG_HOME nor HOME is set: no autostart folder to %s\n",
                 on ? "write to" : "look in");
    return 1;
  }
  if (!on) {
    std::error_code ec;
    // remove() returns false without an error when there is no such file, so switching off twice
    // still succeeds.
    bool removed = std::filesystem::remove(path, ec);
    if (ec) {
      std::fprintf(stderr, "tessivo: %s cannot be removed: %s\n", path.c_str(), ec.message().c_str());
      return 1;
    }
    std::printf(removed ? "tessivo: Tessivo no longer starts at login (%s removed)\n"
                        : "tessivo: Tessivo was not starting at login (no %s)\n",
                path.c_str());
    return 0;
  }
  const std::string folder = path.substr(0, path.rfind('/'));
  // Written beside the entry and renamed over it, so that a failed write leaves an earlier entry
  // whole and a login never reads half a file.
  const std::string scratch = path + ".new";
  bool written = makeDirectories(folder);
  if (written) {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << autostartEntry(launcherCommand(), hostWallpaper);
    // Closed before the check, since buffered data may fail to reach the disk only at this point.
    out.close();
    written = out.good() && std::rename(scratch.c_str(), path.c_str()) == 0;
  }
  if (!written) {
    std::remove(scratch.c_str());
    std::fprintf(stderr, "tessivo: %s cannot be written\n", path.c_str());
    return 1;
  }
  std::printf("tessivo: Tessivo starts when you log in (%s)\n", path.c_str());
  return 0;
}

// Looks before it sleeps, so a bound of 0 still gets one look. The bound is rounded up to whole
// steps: 500 gives looks at 0, 200, 400 and 600 ms, and only the last gives up.
bool waitForWindowManager(int boundMs) {
  constexpr int kStepMs = 200;
  for (int waited = 0;; waited += kStepMs) {
    if (display::windowManagerAnnounced()) return true;
    if (waited >= boundMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  }
}

}  // namespace boot
