/*
 * Holds the fixed list of backends and makes a new one from its name. The rows store plain
 * function pointers, so the two templates give both ways of making a backend one signature:
 * constructing a built-in class, or asking the GIO library through an entry fixed at compile time.
 * Lookups scan the static table in row order and hand out pointers or references into it, which
 * callers must not free.
 */
#include "platform/host_desktop/backend_table.h"

#include <stdexcept>

#include "platform/host_desktop/layer_shell_backend.h"
#include "platform/host_desktop/library_backend.h"
#include "platform/host_desktop/sway_backend.h"
#include "platform/host_desktop/x11_root_backend.h"

namespace host_desktop {

namespace {

template <typename T>
std::unique_ptr<Backend> builtIn(const std::string&) {
  return std::make_unique<T>();
}

// The desktops spoken to through GIO are made by the library beside the launcher, by entry.
template <const char* entry>
std::unique_ptr<Backend> fromGioLibrary(const std::string& name) {
  // The name is passed on because rows share an entry: gnome, cinnamon and mate all use
  // kGsettingsEntry.
  return libraryBackend(kGioLibrary, entry, name);
}

}  // namespace

const std::vector<BackendRow>& backendTable() {
  static const std::vector<BackendRow> rows{
      {"x11", {}, nullptr, false, AutoFallback::XDisplay, builtIn<X11RootBackend>},
      {"gnome",
       {"gnome", "gnome-classic", "gnome-flashback", "budgie", "budgie-desktop", "unity", "pantheon"},
       nullptr,
       false,
       AutoFallback::None,
       fromGioLibrary<kGsettingsEntry>},
      {"cinnamon", {"x-cinnamon", "cinnamon"}, nullptr, false, AutoFallback::None, fromGioLibrary<kGsettingsEntry>},
      {"mate", {"mate"}, nullptr, false, AutoFallback::None, fromGioLibrary<kGsettingsEntry>},
      {"xfce", {"xfce"}, nullptr, false, AutoFallback::None, fromGioLibrary<kXfconfEntry>},
      {"kde", {"kde"}, nullptr, false, AutoFallback::None, fromGioLibrary<kPlasmaEntry>},
      // sway's own background command shows the output without a picture at each change.
      {"sway", {"sway"}, "SWAYSOCK", true, AutoFallback::None, builtIn<SwayBackend>},
      {"layer-shell", {}, nullptr, false, AutoFallback::WaylandLayerShell, builtIn<LayerShellBackend>},
  };
  return rows;
}

// Matches the row's own name exactly, not its desktop names: "x-cinnamon" gives null, "cinnamon" a
// row.
const BackendRow* backendRow(const std::string& name) {
  for (const BackendRow& row : backendTable())
    if (name == row.name) return &row;
  return nullptr;
}

// The first row with this fallback wins.
const BackendRow& fallbackRow(AutoFallback fallback) {
  for (const BackendRow& row : backendTable())
    if (row.fallback == fallback) return row;
  throw std::logic_error("no backend row for a fallback");
}

std::unique_ptr<Backend> makeBackend(const std::string& name) {
  const BackendRow* row = backendRow(name);
  return row ? row->make(name) : nullptr;
}

}  // namespace host_desktop
