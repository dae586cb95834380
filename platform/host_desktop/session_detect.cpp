/*
 * Picks a backend name from the session's environment, strongest hint first: a known desktop name,
 * then a row's socket variable, then the kind of display. Both lookups give a row of the backend
 * table or null, and detectBackend turns that into a name, letting layer-shell take over where the
 * row allows it.
 */
#include "platform/host_desktop/session_detect.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/host_desktop/backend_table.h"

namespace host_desktop {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// XDG_CURRENT_DESKTOP's names (a colon-separated list, most specific first).
const BackendRow* fromDesktopNames(const std::string& list) {
  std::istringstream names(lower(list));
  // List order outranks table order: for "A:B", a row listing "b" is taken only when no row lists
  // "a". Rows match only if their names are lower case.
  for (std::string name; std::getline(names, name, ':');)
    for (const BackendRow& row : backendTable())
      if (std::find(row.desktops.begin(), row.desktops.end(), name) != row.desktops.end()) return &row;
  return nullptr;
}

const BackendRow* fromSocketVariables(const EnvironmentLookup& env) {
  for (const BackendRow& row : backendTable())
    if (row.socketVariable && !env(row.socketVariable).empty()) return &row;
  return nullptr;
}

}  // namespace

std::string detectBackend(const EnvironmentLookup& env, const LayerShellProbe& probe) {
  const bool wayland = lower(env("XDG_SESSION_TYPE")) == "wayland" || !env("WAYLAND_DISPLAY").empty();
  const BackendRow* desktop = fromDesktopNames(env("XDG_CURRENT_DESKTOP"));
  if (!desktop) desktop = fromSocketVariables(env);
  const char* layerShell = fallbackRow(AutoFallback::WaylandLayerShell).name;
  // probe() stands last in the condition, so a row that does not yield never causes a question;
  // when it answers no, the desktop's own row is kept.
  if (desktop) return desktop->yieldsToLayerShell && wayland && probe() ? layerShell : desktop->name;
  // Under another Wayland compositor the X root (of Xwayland) is nobody's desktop.
  if (wayland) return probe() ? layerShell : "";
  return env("DISPLAY").empty() ? "" : fallbackRow(AutoFallback::XDisplay).name;
}

}  // namespace host_desktop
