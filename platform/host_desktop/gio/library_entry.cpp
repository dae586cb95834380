#include "platform/host_desktop/gio/gsettings_backend.h"
#include "platform/host_desktop/gio/plasma_backend.h"
#include "platform/host_desktop/gio/xfconf_backend.h"
#include "platform/host_desktop/library_backend.h"

// The backend of `name`, owned by the caller; null for a desktop not in this library.
extern "C" host_desktop::Backend* tessivo_host_gio_backend(const char* name) {
  using namespace host_desktop;
  const std::string desktop = name;
  if (desktop == "gnome" || desktop == "cinnamon" || desktop == "mate") return new GSettingsDesktopBackend(desktop);
  if (desktop == "xfce") return new XfconfBackend();
  if (desktop == "kde") return new PlasmaBackend();
  return nullptr;
}
