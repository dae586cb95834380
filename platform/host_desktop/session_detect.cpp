#include "platform/host_desktop/session_detect.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace host_desktop {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// XDG_CURRENT_DESKTOP's names (a colon-separated list, most specific first).
std::string fromDesktopNames(const std::string& list) {
  std::istringstream names(lower(list));
  for (std::string name; std::getline(names, name, ':');) {
    if (name == "x-cinnamon" || name == "cinnamon") return "cinnamon";
    if (name == "mate") return "mate";
    if (name == "xfce") return "xfce";
    if (name == "kde") return "kde";
    if (name == "sway") return "sway";
    if (name == "gnome" || name == "gnome-classic" || name == "gnome-flashback" || name == "budgie" ||
        name == "budgie-desktop" || name == "unity" || name == "pantheon")
      return "gnome";
  }
  return {};
}

}  // namespace

std::string detectBackend(const EnvironmentLookup& env, const LayerShellProbe& probe) {
  const bool wayland = lower(env("XDG_SESSION_TYPE")) == "wayland" || !env("WAYLAND_DISPLAY").empty();
  std::string desktop = fromDesktopNames(env("XDG_CURRENT_DESKTOP"));
  if (desktop.empty() && !env("SWAYSOCK").empty()) desktop = "sway";
  if (desktop == "sway") return wayland && probe() ? "layer-shell" : desktop;
  if (!desktop.empty()) return desktop;
  // Under another Wayland compositor the X root (of Xwayland) is nobody's desktop.
  if (wayland) return probe() ? "layer-shell" : "";
  return env("DISPLAY").empty() ? "" : "x11";
}

}  // namespace host_desktop
