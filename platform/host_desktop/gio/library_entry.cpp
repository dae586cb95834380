#include "platform/host_desktop/gio/gsettings_backend.h"
#include "platform/host_desktop/gio/plasma_backend.h"
#include "platform/host_desktop/gio/xfconf_backend.h"
#include "platform/host_desktop/library_backend.h"

// Each makes a backend owned by the caller; `name` is the backend's row in the launcher's table.
extern "C" host_desktop::Backend* tessivo_host_gio_gsettings(const char* name) {
  return new host_desktop::GSettingsDesktopBackend(name);
}

extern "C" host_desktop::Backend* tessivo_host_gio_xfconf(const char*) { return new host_desktop::XfconfBackend(); }

extern "C" host_desktop::Backend* tessivo_host_gio_plasma(const char*) { return new host_desktop::PlasmaBackend(); }
