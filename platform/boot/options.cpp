#include "platform/boot/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/host_desktop/backend_table.h"

namespace boot {

namespace {

template <typename T>
bool parseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parseScreen(std::string_view s, int& w, int& h) {
  auto x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
         w <= 4096 && h <= 4096;
}

std::vector<std::string> hostWallpaperModeList() {
  std::vector<std::string> modes{"auto", "off"};
  for (const host_desktop::BackendRow& row : host_desktop::backendTable()) modes.push_back(row.name);
  return modes;
}

// "[--host-wallpaper=auto|off|...]", its values wrapped under the first one to fit 80 columns.
std::string hostWallpaperSynopsis() {
  const std::string indent = "               ", head = "[--host-wallpaper=";
  const std::vector<std::string> modes = hostWallpaperModeList();
  const std::size_t valuesColumn = indent.size() + head.size();
  std::string text = indent + head;
  std::size_t column = valuesColumn;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    std::string word = modes[i] + (i + 1 < modes.size() ? "|" : "]");
    if (column + word.size() > 80) {
      text += "\n" + std::string(valuesColumn, ' ');
      column = valuesColumn;
    }
    text += word;
    column += word.size();
  }
  return text + "\n";
}

}  // namespace

bool isHostWallpaperMode(const std::string& mode) {
  const std::vector<std::string> modes = hostWallpaperModeList();
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

std::string hostWallpaperModes() {
  const std::vector<std::string> modes = hostWallpaperModeList();
  std::string text = modes[0];
  for (std::size_t i = 1; i < modes.size(); ++i) text += (i + 1 == modes.size() ? " or " : ", ") + modes[i];
  return text;
}

std::string usage() {
  return "usage: tessivo [--headless] [--windows=seamless|desktop] [--screen WxH] [--scale N]\n"
         "               [--drive L=DIR]... [--clock-start MS] [--script FILE]\n" +
         hostWallpaperSynopsis() +
         "               [--at-login] [PROGRAM]\n"
         "       tessivo --restore-host-wallpaper\n"
         "       tessivo --autostart=on|off [--host-wallpaper=MODE]\n"
         "       tessivo --version\n"
         "PROGRAM is the program the system starts: TESSIVOW (the wallpaper manager)\n"
         "unless named.\n"
         "--windows=seamless puts each window on your own desktop (the default when\n"
         "a window manager runs); --windows=desktop shows the whole screen in one\n"
         "window. The screen is your desktop's work area in seamless mode, else\n"
         "640x480 headless and 1024x768 in a window unless --screen says otherwise.\n"
         "Drives come from ~/.config/tessivo/drives.ini\n"
         "(LETTER = FOLDER), then --drive.\n"
         "--script FILE runs the steps of FILE as a person would (see below);\n"
         "--clock-start MS starts the system's tick count at MS milliseconds, so that\n"
         "a script can try a time such as the count's wrap.\n"
         "Every wallpaper pasted also becomes the wallpaper of your own desktop:\n"
         "--host-wallpaper picks how (auto in a window, off headless), or\n"
         "host-wallpaper = MODE in ~/.config/tessivo/launcher.ini;\n"
         "--restore-host-wallpaper puts back what your desktop showed before.\n"
         "--autostart=on starts Tessivo when you log in (an entry in\n"
         "~/.config/autostart), --autostart=off stops that; such a start (--at-login)\n"
         "waits a little for the session's window manager.\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  bool programGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // 1 when `arg` is the option `name` with its value (--name=VALUE or --name VALUE) in v,
    // -1 when the value is missing, 0 when `arg` is another.
    auto withValue = [&](std::string_view name) {
      if (arg == name) return value(v) ? 1 : -1;
      if (!arg.starts_with(name) || arg[name.size()] != '=') return 0;
      v = arg.substr(name.size() + 1);
      return 1;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--at-login") {
      o.atLogin = true;
    } else if (int given = withValue("--autostart")) {
      if (given < 0) return result;
      if (v != "on" && v != "off") {
        result.error = "--autostart wants on or off, not \"" + v + "\"";
        return result;
      }
      o.autostart = v;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (int given = withValue("--windows")) {
      if (given < 0) return result;
      if (v != "seamless" && v != "desktop") {
        result.error = "--windows wants seamless or desktop, not \"" + v + "\"";
        return result;
      }
      o.windows = v;
    } else if (arg == "--screen") {
      if (!value(v)) return result;
      o.screenGiven = true;
      if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
        result.error = "--screen wants WIDTHxHEIGHT (64 to 4096 each), not \"" + v + "\"";
        return result;
      }
    } else if (arg == "--scale") {
      if (!value(v)) return result;
      if (!parseNumber(v, o.scale) || o.scale < 1 || o.scale > 8) {
        result.error = "--scale wants a whole number from 1 to 8, not \"" + v + "\"";
        return result;
      }
    } else if (arg == "--drive") {
      if (!value(v)) return result;
      char letter = v.size() >= 3 && v[1] == '=' ? v[0] : 0;
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
      if (letter < 'A' || letter > 'Z') {
        result.error = "--drive wants L=DIR with a drive letter, not \"" + v + "\"";
        return result;
      }
      o.drives.emplace_back(letter, v.substr(2));
    } else if (arg == "--clock-start") {
      if (!value(v)) return result;
      std::uint32_t ms = 0;
      if (!parseNumber(v, ms)) {
        result.error = "--clock-start wants milliseconds, not \"" + v + "\"";
        return result;
      }
      o.clockStart = ms;
    } else if (int given = withValue("--host-wallpaper")) {
      if (given < 0) return result;
      if (!isHostWallpaperMode(v)) {
        result.error = "--host-wallpaper wants " + hostWallpaperModes() + ", not \"" + v + "\"";
        return result;
      }
      o.hostWallpaper = v;
    } else if (arg == "--restore-host-wallpaper") {
      o.restoreHostWallpaper = true;
    } else if (arg == "--script") {
      if (!value(o.script)) return result;
    } else if (arg.starts_with("-")) {
      result.error = "unknown option " + arg;
      return result;
    } else if (programGiven) {
      result.error = "only one program may be named, not also \"" + arg + "\"";
      return result;
    } else {
      o.program = arg;
      programGiven = true;
    }
  }
  if (o.screenWidth == 0) {
    o.screenWidth = o.headless ? 640 : 1024;
    o.screenHeight = o.headless ? 480 : 768;
  }
  return result;
}

}  // namespace boot
