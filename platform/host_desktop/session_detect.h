// Which backend suits the session Tessivo runs in.
#pragma once

#include <functional>
#include <string>

namespace host_desktop {

// Reads one environment variable; empty when unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// Asks the session's Wayland compositor whether it offers layer-shell.
using LayerShellProbe = std::function<bool()>;

// From XDG_CURRENT_DESKTOP, the rows' socket variables, XDG_SESSION_TYPE,
// WAYLAND_DISPLAY and DISPLAY, as backend_table.h says: a backend name, or ""
// when none fits (a Wayland compositor without layer-shell, or no session at
// all). `probe` is asked only in a Wayland session.
std::string detectBackend(const EnvironmentLookup& env, const LayerShellProbe& probe);

}  // namespace host_desktop
