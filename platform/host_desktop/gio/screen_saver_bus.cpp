// The screen saver and the lock screen as the buses tell them, on connections of their own:
// the question runs on a thread of its own, apart from the backends' shared connection.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host_desktop/gio/gio_handles.h"
#include "platform/kernel/xdg_folders.h"

namespace host_desktop {

namespace {

constexpr int kCallMs = 1500;

// A bus's address: the variable's, else `fallback` where its socket exists; "" for none.
// Without one, GIO would start a bus of its own.
std::string addressOf(const char* variable, const std::string& fallbackSocket) {
  if (const char* address = std::getenv(variable); address && *address) return address;
  if (!fallbackSocket.empty() && access(fallbackSocket.c_str(), F_OK) == 0) return "unix:path=" + fallbackSocket;
  return "";
}

ObjectPtr<GDBusConnection> connect(const std::string& address) {
  if (address.empty()) return nullptr;
  GError* error = nullptr;
  ObjectPtr<GDBusConnection> bus(g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error));
  g_clear_error(&error);
  return bus;
}

// The one boolean of a reply of type `type`; -1 when there is no such reply.
int boolean(GDBusConnection* bus, const char* service, const char* path, const char* interface, const char* method,
            GVariant* parameters, const char* type) {
  GError* error = nullptr;
  VariantPtr reply(g_dbus_connection_call_sync(bus, service, path, interface, method, parameters, G_VARIANT_TYPE(type),
                                               G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallMs, nullptr, &error));
  g_clear_error(&error);
  if (!reply) return -1;
  VariantPtr value(g_variant_get_child_value(reply.get(), 0));
  if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_VARIANT)) value.reset(g_variant_get_variant(value.get()));
  if (!g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN)) return -1;
  return g_variant_get_boolean(value.get()) ? 1 : 0;
}

}  // namespace

}  // namespace host_desktop

// 1 while the session's screen saver runs or logind has the session locked, 0 when what
// answered says neither, -1 when nothing answered.
extern "C" int tessivo_host_gio_screen_saver() {
  using namespace host_desktop;
  int said = -1;
  auto take = [&said](int answer) {
    if (answer == 1) said = 1;
    if (answer == 0 && said == -1) said = 0;
  };
  std::string runtime = kernel::xdgRuntimeDir();
  if (auto session = connect(addressOf("DBUS_SESSION_BUS_ADDRESS", runtime.empty() ? "" : runtime + "/bus"))) {
    // Desktops serve the interface at either path.
    for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"}) {
      take(boolean(session.get(), "org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver", "GetActive",
                   nullptr, "(b)"));
      if (said != -1) break;
    }
  }
  if (said == 1) return said;
  if (auto system = connect(addressOf("DBUS_SYSTEM_BUS_ADDRESS", "/run/dbus/system_bus_socket")))
    take(boolean(system.get(), "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
                 "org.freedesktop.DBus.Properties", "Get",
                 g_variant_new("(ss)", "org.freedesktop.login1.Session", "LockedHint"), "(v)"));
  return said;
}
