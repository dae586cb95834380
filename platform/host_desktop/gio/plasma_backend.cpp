/*
 * Drives the Plasma shell with small JavaScript programs sent through its evaluateScript call.
 * current() has the shell print one tab-separated line for each desktop, and restore() splits
 * those lines again and writes the fields back by desktop index, so the field order in the two
 * must agree. show() sends one of two scripts, depending on whether the monitors have pictures of
 * their own. Each script goes over a new bus connection, and a refused call ends in a Failure.
 */
#include "platform/host_desktop/gio/plasma_backend.h"

#include <cstdlib>
#include <sstream>

#include "platform/host_desktop/gio/gio_handles.h"
#include "platform/host_desktop/mode_table.h"

namespace host_desktop {

namespace {

std::string evaluate(const std::string& script) {
  ObjectPtr<GDBusConnection> bus = sessionBus();
  VariantPtr reply = callMethod(bus.get(), "org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell",
                                "evaluateScript", g_variant_new("(s)", script.c_str()),
                                "the Plasma shell refused the wallpaper script");
  // "&s" borrows the text from the reply instead of copying it, so the returned string must be
  // built while the reply is still alive.
  const gchar* printed = nullptr;
  g_variant_get(reply.get(), "(&s)", &printed);
  return printed ? printed : "";
}

// A JavaScript string literal of `text`.
std::string quoted(const std::string& text) {
  // Text that goes into a script as a string passes through here, so that a quote in a file name
  // cannot end the literal early: a"b becomes "a\"b", with the backslash itself doubled and a
  // newline written as \n.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Sets every desktop's image wallpaper; an empty image leaves the colour alone showing.
std::string setAll(const std::string& image, int fillMode, const std::string& colour) {
  // The config group is chosen before the writes because writeConfig stores into the group that is
  // current at that moment.
  return "var all = desktops();\n"
         "for (var i = 0; i < all.length; i++) {\n"
         "  var d = all[i];\n"
         "  d.wallpaperPlugin = 'org.kde.image';\n"
         "  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
         "  d.writeConfig('Image', " +
         quoted(image) +
         ");\n"
         "  d.writeConfig('FillMode', " +
         std::to_string(fillMode) +
         ");\n"
         "  d.writeConfig('Color', " +
         quoted(colour) +
         ");\n"
         "}\n";
}

// Each screen's desktop the picture of its monitor, found by the screen's
// rectangle (else the primary's); an empty image leaves the colour alone showing.
std::string setEach(const std::vector<OwnPicture>& own, const std::string& colour) {
  std::string script = "var own = [\n";
  for (const OwnPicture& p : own)
    script += "  {x: " + std::to_string(p.monitor.x) + ", y: " + std::to_string(p.monitor.y) +
              ", width: " + std::to_string(p.monitor.width) + ", height: " + std::to_string(p.monitor.height) +
              ", image: " + quoted(p.picture ? fileUri(p.file) : "") +
              ", fill: " + modeSetting(Desktop::Plasma, p.mode).value + "},\n";
  // The script falls back to own[0] when no rectangle matches exactly, so the list must not be
  // empty; show() calls this only when it has monitors.
  return script +
         "];\n"
         "var all = desktops();\n"
         "for (var i = 0; i < all.length; i++) {\n"
         "  var d = all[i];\n"
         "  var g = screenGeometry(d.screen);\n"
         "  var mine = own[0];\n"
         "  for (var j = 0; j < own.length; j++)\n"
         "    if (own[j].x == g.x && own[j].y == g.y && own[j].width == g.width && own[j].height == g.height) mine = "
         "own[j];\n"
         "  d.wallpaperPlugin = 'org.kde.image';\n"
         "  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
         "  d.writeConfig('Image', mine.image);\n"
         "  d.writeConfig('FillMode', mine.fill);\n"
         "  d.writeConfig('Color', " +
         quoted(colour) +
         ");\n"
         "}\n";
}

}  // namespace

Settings PlasmaBackend::current(const std::string&) {
  // The image plugin's group is read whichever plugin is active, since that group is what show()
  // overwrites; the plugin's name is kept beside it.
  std::string printed = evaluate(
      "var all = desktops();\n"
      "for (var i = 0; i < all.length; i++) {\n"
      "  var d = all[i];\n"
      "  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
      "  print(d.wallpaperPlugin + '\\t' + d.readConfig('Image') + '\\t' + d.readConfig('FillMode') + '\\t' +\n"
      "        d.readConfig('Color') + '\\n');\n"
      "}\n");
  Settings saved;
  std::istringstream lines(printed);
  int n = 0;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) saved.emplace_back("desktop " + std::to_string(n++), line);
  return saved;
}

void PlasmaBackend::show(const HostWallpaper& wallpaper, const std::string& file) {
  // With pictures for each monitor, `file` is not used: the paths come from the monitors' own
  // entries.
  if (!wallpaper.monitors.empty()) {
    evaluate(setEach(wallpaper.monitors, hexColour(wallpaper.background)));
    return;
  }
  const std::string image = wallpaper.picture ? fileUri(file) : "";
  evaluate(
      setAll(image, std::atoi(modeSetting(Desktop::Plasma, wallpaper.mode).value), hexColour(wallpaper.background)));
}

void PlasmaBackend::restore(const Settings& saved) {
  std::string script = "var all = desktops();\n";
  for (const auto& [name, line] : saved) {
    if (!name.starts_with("desktop ")) continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
    // getline yields no last field after a trailing tab: "org.kde.image", an empty image, "2" and
    // an empty colour give three fields, not four. The resize adds the missing ones as empty
    // strings, so fields[3] can be read.
    fields.resize(4);
    const std::string index = name.substr(8);
    // The length test in the script skips a desktop that has gone since the save, so the others
    // are still put back.
    script += "if (all.length > " + index + ") {\n  var d = all[" + index +
              "];\n  d.wallpaperPlugin = " + quoted(fields[0]) +
              ";\n  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n" + "  d.writeConfig('Image', " +
              quoted(fields[1]) + ");\n  d.writeConfig('FillMode', " + quoted(fields[2]) +
              ");\n  d.writeConfig('Color', " + quoted(fields[3]) + ");\n}\n";
  }
  evaluate(script);
}

}  // namespace host_desktop
