/*
 * Builds the drive list from defaults and the user's settings text, and adds new lines to that
 * text's file. parseDriveFile turns each setting line into either an entry or an error and carries
 * on after a bad one; combineDrives then folds the layers into one entry a letter. rememberDrive
 * writes what parseDriveFile must read back: quoted and unquoted are inverses and needsQuotes
 * decides when they are used, so a change to one of these has to be matched in the others.
 */
#include "platform/boot/drive_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

#include "platform/boot/host_folders.h"
#include "platform/boot/settings_file.h"
#include "platform/boot/user_drive.h"
#include "platform/kernel/xdg_folders.h"

namespace boot {

namespace {

constexpr char kHeading[] =
    "# Tessivo's drives: one a line, LETTER = HOST FOLDER; ~ is your home folder.\n"
    "# An empty folder (P =) leaves a drive out; --drive L=DIR overrides a line.\n"
    "# A folder in double quotes is taken as it is, with \\\\ \\\" \\n \\r \\t \\xHH escapes.\n";

std::string home() {
  const char* h = std::getenv("HOME");
  // An unset HOME and an empty one are treated alike.
  return h && *h ? h : "";
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs: "$HOME/..." or an absolute path.
std::string picturesFromUserDirs() {
  std::string config = kernel::xdgConfigHome();
  if (config.empty()) return {};
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    std::string t = trimBlanks(line);
    if (!t.starts_with("XDG_PICTURES_DIR=")) continue;
    std::string value = t.substr(std::strlen("XDG_PICTURES_DIR="));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Dropping the five characters of $HOME keeps the slash: with HOME=/home/u, "$HOME/Photos"
    // becomes /home/u/Photos. The first XDG_PICTURES_DIR line decides, even when its value is
    // unusable.
    if (value.starts_with("$HOME")) return home().empty() ? "" : home() + value.substr(5);
    return value.starts_with("/") ? value : "";
  }
  return {};
}

// A folder that a plain line would not give back: one with a line break or
// another control character (a line of its own, or lost), with a blank at an
// end (trimmed), or starting with a quote.
bool needsQuotes(std::string_view dir) {
  // front and back below need at least one character.
  if (dir.empty()) return false;
  if (dir.front() == '"' || std::strchr(" \t", dir.front()) || std::strchr(" \t", dir.back())) return true;
  // Read as unsigned, the bytes of UTF-8 letters are 0x80 and up; as signed chars they could be
  // negative and pass for control characters.
  for (unsigned char c : dir) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Puts the folder in double quotes, escaping quotes, backslashes and control characters, so that
// it stays on one line. Byte 0x01 becomes \x01, while bytes from 0x80 up go through unchanged.
std::string quoted(std::string_view dir) {
  std::string out = "\"";
  for (unsigned char c : dir) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          // Room for the backslash, the x, two digits and the terminating null.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// The value of a hex digit in either case, or -1 for another character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The folder of a value in quotes; nullopt when the closing quote is missing
// or not last, or an escape is unknown.
std::optional<std::string> unquoted(std::string_view value) {
  std::string out;
  // Starts at 1 because the caller has already seen the opening quote.
  for (std::size_t i = 1; i < value.size(); ++i) {
    char c = value[i];
    // An unescaped quote has to be the last character: "/a"b is refused.
    if (c == '"') return i + 1 == value.size() ? std::optional(out) : std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Both digits must lie inside the value, and the second is looked at only when the first
        // is valid. \x41 gives 4 * 16 + 1 = 65, the letter A.
        int high = i + 2 < value.size() ? hexDigit(value[i + 1]) : -1;
        int low = high >= 0 ? hexDigit(value[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string driveSettingsPath() { return launcherConfigPath("drives.ini"); }

std::string picturesDirectory() {
  std::string dir = picturesFromUserDirs();
  if (dir.empty() && !home().empty()) dir = home() + "/Pictures";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // With the trailing slashes gone, a setting of "$HOME/" compares equal to HOME=/home/u and is
  // turned down like "$HOME" itself.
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
  for (const SettingLine& line : settingLines(text, name)) {
    const std::string& where = line.where;
    std::string key = line.key;
    // The key may be written with a colon, so "P: = /srv" means the same as "P = /srv".
    if (key.size() == 2 && key[1] == ':') key.pop_back();
    // A key of another length becomes 0, which fails the range check below.
    char letter = key.size() == 1 ? key[0] : 0;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (!line.hasEquals || letter < 'A' || letter > 'Z') {
      file.errors.push_back(where + ": wants LETTER = FOLDER, not \"" + line.text + "\"");
      continue;
    }
    std::string dir = line.value;
    // Only a plain value has its ~ expanded. A quoted "~/x" stays as written and is then refused
    // for not starting with a slash.
    if (dir.starts_with('"')) {
      std::optional<std::string> folder = unquoted(dir);
      if (!folder) {
        file.errors.push_back(where + ": drive " + letter +
                              ": wants a closing \" and only the escapes \\\\ \\\" \\n \\r \\t \\xHH in " + dir);
        continue;
      }
      dir = *folder;
    } else if (dir == "~" || dir.starts_with("~/")) {
      if (home().empty()) {
        file.errors.push_back(where + ": ~ needs HOME to be set");
        continue;
      }
      // Dropping just the ~ turns ~/Music into /home/u/Music, and ~ alone into the home folder.
      dir = home() + dir.substr(1);
    }
    // An empty folder passes on purpose: combineDrives takes it as the removal of the letter.
    if (!dir.empty() && dir[0] != '/') {
      file.errors.push_back(where + ": drive " + letter + ": wants a full folder path, not \"" + dir + "\"");
      continue;
    }
    // Repeated letters are all kept in file order; combineDrives lets the last one win.
    file.entries.push_back({letter, dir, where});
  }
  return file;
}

DriveFile readDriveFile(const std::string& path) {
  SettingsText file = readSettingsFile(path);
  // A refused file yields one error and no entries, so it changes nothing in the layers before it.
  if (!file.refusal.empty()) return DriveFile{{}, {file.refusal + "; the drives are the default ones"}};
  return parseDriveFile(file.text, path);
}

std::vector<DriveEntry> combineDrives(const std::vector<std::vector<DriveEntry>>& layers) {
  // The map holds one entry a letter and hands them back in letter order.
  std::map<char, DriveEntry> byLetter;
  for (const auto& layer : layers) {
    for (const DriveEntry& entry : layer) {
      // A removal acts only on what came before: after a default P and an empty P, a later P=/srv
      // brings the letter back.
      if (entry.hostDir.empty()) byLetter.erase(entry.letter);
      else byLetter[entry.letter] = entry;
    }
  }
  std::vector<DriveEntry> drives;
  for (auto& [letter, entry] : byLetter) drives.push_back(std::move(entry));
  return drives;
}

// Appends instead of rewriting, so the user's own lines and comments stay. The new line still
// takes effect over an earlier one for the same letter, because the last entry wins.
std::string rememberDrive(const std::string& path, char letter, const std::string& hostDir) {
  if (path.empty()) return "no place for drives.ini (set HOME or XDG_CONFIG_HOME)";
  SettingsText file = readSettingsFile(path);
  if (!file.refusal.empty()) return file.refusal;
  const std::string& existing = file.text;
  std::string folder = path.substr(0, path.find_last_of('/'));
  if (!makeDirectories(folder)) return "cannot create " + folder + ": " + std::strerror(errno);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // A new or empty file gets the heading. One whose last line lacks a line break gets it first, or
  // the new entry would run on from that line.
  if (existing.empty()) out << kHeading;
  else if (existing.back() != '\n') out << '\n';
  out << letter << " = " << (needsQuotes(hostDir) ? quoted(hostDir) : hostDir) << '\n';
  // Closing flushes the buffered text, so a failed write shows in the stream's state before it is
  // tested.
  out.close();
  return out ? std::string{} : "cannot write " + path;
}

}  // namespace boot
