// Which backend suits the session Tessivo runs in.
#pragma once

#include <functional>
#include <string>

namespace host_desktop {

// Reads one environment variable; empty when unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// From XDG_CURRENT_DESKTOP, SWAYSOCK, XDG_SESSION_TYPE, WAYLAND_DISPLAY and
// DISPLAY: a backend name, or "" when none fits (a Wayland compositor of
// another kind, or no session at all).
std::string detectBackend(const EnvironmentLookup& env);

}  // namespace host_desktop
