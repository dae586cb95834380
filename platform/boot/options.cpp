/*
 * Turns the argument list into an Options record or a single refusal text. parseOptions tries each
 * argument as a plain flag, then as an option with a value, then as the program's name, and stops
 * at the first error. Values are checked as they are read, and the screen's default size comes
 * last because it depends on --headless. The check of --host-wallpaper, its refusal and the usage
 * text draw on one list built from the backend table, so a new backend row appears in all of them.
 */
#include "platform/boot/options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/host_desktop/backend_table.h"

namespace boot {

namespace {

template <typename T>
bool parseNumber(std::string_view s, T& out) {
  // The whole text must be the number: "12px" parses 12 but stops at "p", so it is refused, and
  // `out` may already hold the 12. Spaces and a leading "+" are refused too, as from_chars skips
  // neither.
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "800x600" splits at the first x into 800 and 600; "800x600x2" leaves "600x2" for the height,
// which parseNumber refuses. `w` and `h` may have changed even when this returns false.
bool parseScreen(std::string_view s, int& w, int& h) {
  auto x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 4096 &&
         h <= 4096;
}

// The two fixed modes come first, so the list is never empty and modes[0] can be read without a
// check.
std::vector<std::string> hostWallpaperModeList() {
  std::vector<std::string> modes{"auto", "off"};
  for (const host_desktop::BackendRow& row : host_desktop::backendTable()) modes.push_back(row.name);
  return modes;
}

// "[--host-wallpaper=auto|off|...]", its values wrapped under the first one to fit 80 columns.
std::string hostWallpaperSynopsis() {
  const std::string indent = "               ", head = "[--host-wallpaper=";
  const std::vector<std::string> modes = hostWallpaperModeList();
  // 15 columns of indent and 18 of head put the first value after column 33, which leaves 47 for
  // values on each line.
  const std::size_t valuesColumn = indent.size() + head.size();
  std::string text = indent + head;
  std::size_t column = valuesColumn;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    std::string word = modes[i] + (i + 1 < modes.size() ? "|" : "]");
    // The word is measured with its "|" or "]", so a line may fill column 80 exactly but the
    // separator never spills over.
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

// The last name is joined with " or " and the others with commas: auto, off and a backend X give
// "auto, off or X".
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

namespace {

// The options that take no value; false for any other argument.
bool setFlag(const std::string& arg, Options& o) {
  // Only exact matches count: "--headless=1" is no flag and ends up refused as an unknown option.
  if (arg == "--help" || arg == "-h") o.help = true;
  else if (arg == "--version") o.version = true;
  else if (arg == "--at-login") o.atLogin = true;
  else if (arg == "--headless") o.headless = true;
  else if (arg == "--restore-host-wallpaper") o.restoreHostWallpaper = true;
  else return false;
  return true;
}

// Options with a value, given as --name=VALUE or --name VALUE, and those given only as --name VALUE.
constexpr std::string_view kJoinableOptions[] = {"--autostart", "--windows", "--host-wallpaper"};
// The "=" form is not recognised for these, so "--screen=800x600" is an unknown option. The value
// of --drive holds a "=" of its own.
constexpr std::string_view kSeparateOptions[] = {"--screen", "--scale", "--drive", "--clock-start", "--script"};

struct ValuedArgument {
  // Views a literal from the tables above, so it stays valid after the argument is gone.
  std::string_view name;
  std::optional<std::string> joinedValue;  // after "=", else in the next argument
};

std::optional<ValuedArgument> valuedOption(const std::string& arg) {
  for (std::string_view name : kJoinableOptions) {
    if (arg == name) return ValuedArgument{name, std::nullopt};
    // The test for "=" keeps "--windowsX" from passing as --windows. "--windows=" yields an empty
    // value rather than none, so the next argument is not taken in its place and setValue refuses
    // the empty text.
    if (arg.starts_with(name) && arg[name.size()] == '=') return ValuedArgument{name, arg.substr(name.size() + 1)};
  }
  for (std::string_view name : kSeparateOptions)
    if (arg == name) return ValuedArgument{name, std::nullopt};
  return std::nullopt;
}

// Checks the value of the option `name` and keeps it: the refusal, or "" when it is taken.
std::string setValue(std::string_view name, const std::string& v, Options& o) {
  // An option added to the tables above needs a branch here as well; without one its value would
  // be dropped and no error given. A repeated option overwrites the earlier value, except --drive,
  // which adds to the list.
  if (name == "--autostart") {
    if (v != "on" && v != "off") return "--autostart wants on or off, not \"" + v + "\"";
    o.autostart = v;
  } else if (name == "--windows") {
    if (v != "seamless" && v != "desktop") return "--windows wants seamless or desktop, not \"" + v + "\"";
    o.windows = v;
  } else if (name == "--host-wallpaper") {
    if (!isHostWallpaperMode(v)) return "--host-wallpaper wants " + hostWallpaperModes() + ", not \"" + v + "\"";
    o.hostWallpaper = v;
  } else if (name == "--screen") {
    o.screenGiven = true;
    if (!parseScreen(v, o.screenWidth, o.screenHeight))
      return "--screen wants WIDTHxHEIGHT (64 to 4096 each), not \"" + v + "\"";
  } else if (name == "--scale") {
    // 0 is refused because Options uses it for the host desktop's own scale.
    if (!parseNumber(v, o.scale) || o.scale < 1 || o.scale > 8)
      return "--scale wants a whole number from 1 to 8, not \"" + v + "\"";
  } else if (name == "--drive") {
    // "d=/mnt" gives 'd', raised to 'D' below. "d=" is too short to name a directory and gives 0,
    // which the range check then refuses.
    char letter = v.size() >= 3 && v[1] == '=' ? v[0] : 0;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return "--drive wants L=DIR with a drive letter, not \"" + v + "\"";
    o.drives.emplace_back(letter, v.substr(2));
  } else if (name == "--clock-start") {
    // Unsigned 32 bits: "-1" and 4294967296 are refused, 4294967295 is the largest start. A given
    // 0 still differs from no option, as clockStart is an optional.
    std::uint32_t ms = 0;
    if (!parseNumber(v, ms)) return "--clock-start wants milliseconds, not \"" + v + "\"";
    o.clockStart = ms;
  } else if (name == "--script") {
    o.script = v;
  }
  return {};
}

// The screen's size when --screen gives none: larger in a window than headless.
void defaultScreen(Options& o) {
  // 0 can only mean that --screen was absent, since parseScreen accepts nothing below 64.
  if (o.screenWidth != 0) return;
  o.screenWidth = o.headless ? 640 : 1024;
  o.screenHeight = o.headless ? 480 : 768;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Needed because Options already names a default program, so the field itself cannot tell
  // whether one was given.
  bool programGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (setFlag(arg, o)) continue;
    if (std::optional<ValuedArgument> option = valuedOption(arg)) {
      if (!option->joinedValue && i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return result;
      }
      // Without a joined value the next argument is consumed whatever it looks like: "--script
      // --headless" takes "--headless" as the file. The check above guarantees that it exists.
      result.error = setValue(option->name, option->joinedValue ? *option->joinedValue : args[++i], o);
      if (!result.error.empty()) return result;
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
  // Only after the loop, so that --headless counts wherever it stood. An early return on an error
  // skips this and leaves the options half filled.
  defaultScreen(o);
  return result;
}

}  // namespace boot
