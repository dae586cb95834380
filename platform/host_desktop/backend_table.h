// The host desktops' backends, one row each: the only place a backend's name
// is spelled. The launcher's options, its usage text, `auto` and the bridge
// all read it; a new backend is a row here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

// When `auto` takes a backend that no XDG_CURRENT_DESKTOP name picks.
enum class AutoFallback {
  None,
  WaylandLayerShell,  // any Wayland session whose compositor offers layer-shell
  XDisplay,           // an X session (DISPLAY set) that is no known desktop's
};

struct BackendRow {
  const char* name;                   // --host-wallpaper's value, and the restore file's
  std::vector<std::string> desktops;  // XDG_CURRENT_DESKTOP names (lower case) that pick it
  const char* socketVariable;         // set in its sessions: picks it when no desktop name does; or null
  bool yieldsToLayerShell;            // under Wayland, layer-shell is taken instead where it is offered
  AutoFallback fallback;
  std::unique_ptr<Backend> (*make)(const std::string& name);
};

const std::vector<BackendRow>& backendTable();
// The row of `name`; null for a name no backend has.
const BackendRow* backendRow(const std::string& name);
// The row a fallback takes.
const BackendRow& fallbackRow(AutoFallback fallback);

}  // namespace host_desktop
