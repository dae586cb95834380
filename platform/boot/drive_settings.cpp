#include "platform/boot/drive_settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/boot/host_folders.h"
#include "platform/boot/user_drive.h"

namespace boot {

namespace {

constexpr char kHeading[] =
    "# Tessivo's drives: one a line, LETTER = HOST FOLDER; ~ is your home folder.\n"
    "# An empty folder (P =) leaves a drive out; --drive L=DIR overrides a line.\n";

std::string home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "";
}

std::string trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs: "$HOME/..." or an absolute path.
std::string picturesFromUserDirs() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string config = xdg && *xdg == '/' ? xdg : home().empty() ? "" : home() + "/.config";
  if (config.empty()) return {};
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    std::string t = trim(line);
    if (!t.starts_with("XDG_PICTURES_DIR=")) continue;
    std::string value = t.substr(std::strlen("XDG_PICTURES_DIR="));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.starts_with("$HOME")) return home().empty() ? "" : home() + value.substr(5);
    return value.starts_with("/") ? value : "";
  }
  return {};
}

}  // namespace

std::string driveSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/tessivo/drives.ini";
  return home().empty() ? "" : home() + "/.config/tessivo/drives.ini";
}

std::string picturesDirectory() {
  std::string dir = picturesFromUserDirs();
  if (dir.empty() && !home().empty()) dir = home() + "/Pictures";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir == home() || !isDirectory(dir)) return {};
  return dir;
}

std::vector<DriveEntry> defaultDrives() {
  std::vector<DriveEntry> drives;
  if (std::string c = defaultDriveCDirectory(); !c.empty()) drives.push_back({'C', c, "default"});
  if (std::string p = picturesDirectory(); !p.empty()) drives.push_back({'P', p, "default"});
  return drives;
}

DriveFile parseDriveFile(std::string_view text, const std::string& name) {
  DriveFile file;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::string where = name + ":" + std::to_string(number);
    std::size_t equals = line.find('=');
    std::string key = trim(std::string_view(line).substr(0, equals));
    if (key.size() == 2 && key[1] == ':') key.pop_back();
    char letter = key.size() == 1 ? key[0] : 0;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (equals == std::string::npos || letter < 'A' || letter > 'Z') {
      file.errors.push_back(where + ": wants LETTER = FOLDER, not \"" + line + "\"");
      continue;
    }
    std::string dir = trim(std::string_view(line).substr(equals + 1));
    if (dir == "~" || dir.starts_with("~/")) {
      if (home().empty()) {
        file.errors.push_back(where + ": ~ needs HOME to be set");
        continue;
      }
      dir = home() + dir.substr(1);
    }
    if (!dir.empty() && dir[0] != '/') {
      file.errors.push_back(where + ": drive " + letter + ": wants a full folder path, not \"" + dir + "\"");
      continue;
    }
    file.entries.push_back({letter, dir, where});
  }
  return file;
}

DriveFile readDriveFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return parseDriveFile(s.str(), path);
}

std::vector<DriveEntry> combineDrives(const std::vector<std::vector<DriveEntry>>& layers) {
  std::map<char, DriveEntry> byLetter;
  for (const auto& layer : layers) {
    for (const DriveEntry& entry : layer) {
      if (entry.hostDir.empty())
        byLetter.erase(entry.letter);
      else
        byLetter[entry.letter] = entry;
    }
  }
  std::vector<DriveEntry> drives;
  for (auto& [letter, entry] : byLetter) drives.push_back(std::move(entry));
  return drives;
}

std::string rememberDrive(const std::string& path, char letter, const std::string& hostDir) {
  if (path.empty()) return "no place for drives.ini (set HOME or XDG_CONFIG_HOME)";
  std::string existing;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    if (in) s << in.rdbuf();
    existing = s.str();
  }
  std::string folder = path.substr(0, path.find_last_of('/'));
  if (!makeDirectories(folder)) return "cannot create " + folder + ": " + std::strerror(errno);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (existing.empty()) out << kHeading;
  else if (existing.back() != '\n') out << '\n';
  out << letter << " = " << hostDir << '\n';
  out.close();
  return out ? std::string{} : "cannot write " + path;
}

}  // namespace boot
