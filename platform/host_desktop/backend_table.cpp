#include "platform/host_desktop/backend.h"

#include <cstdio>

#include "platform/host_desktop/layer_shell_backend.h"
#include "platform/host_desktop/library_backend.h"
#include "platform/host_desktop/sway_backend.h"
#include "platform/host_desktop/x11_root_backend.h"

namespace host_desktop {

std::unique_ptr<Backend> makeBackend(const std::string& name) {
  if (name == "x11") return std::make_unique<X11RootBackend>();
  if (name == "gnome" || name == "cinnamon" || name == "mate" || name == "xfce" || name == "kde")
    return libraryBackend(kGioLibrary, kGioEntry, name);
  if (name == "sway") return std::make_unique<SwayBackend>();
  if (name == "layer-shell") return std::make_unique<LayerShellBackend>();
  return nullptr;
}

std::string hexColour(std::uint32_t pixel) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", pixel & 0xFFFFFF);
  return text;
}

const std::vector<std::string>& backendNames() {
  static const std::vector<std::string> names{"x11", "gnome", "cinnamon", "mate", "xfce", "kde", "sway", "layer-shell"};
  return names;
}

}  // namespace host_desktop
