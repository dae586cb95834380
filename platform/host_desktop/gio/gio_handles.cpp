/*
 * Bridges GLib's C conventions and the backends' C++ ones: results come back in owning handles,
 * and a GError becomes either text or a Failure. printVariant and parseVariant are the two halves
 * of saving and restoring a value, while sessionBus and callMethod carry the backends that talk
 * over D-Bus.
 */
#include "platform/host_desktop/gio/gio_handles.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

VariantPtr parseVariant(const GVariantType* type, const std::string& text, std::string& why) {
  GError* error = nullptr;
  // With no end pointer given, the text must be one value and nothing more; trailing characters
  // make the parse fail.
  VariantPtr value(g_variant_parse(type, text.c_str(), nullptr, nullptr, &error));
  if (!value) why = takeMessage(error, "unreadable");
  return value;
}

std::string printVariant(GVariant* value, bool typed) {
  TextPtr text(g_variant_print(value, typed));
  return text.get();
}

std::string fileUri(const std::string& path) {
  TextPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  if (!uri) throw Failure("no file: URI for " + path);
  return uri.get();
}

ObjectPtr<GDBusConnection> sessionBus() {
  // Without an address GIO would start a bus of its own (dbus-launch): a session without one has no desktop to set.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Either source is enough, as a bus may be reachable through the socket in XDG_RUNTIME_DIR with
  // no address set.
  if ((!address || !*address) && (!runtime || access((std::string(runtime) + "/bus").c_str(), F_OK) != 0))
    throw Failure("no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
  GError* error = nullptr;
  ObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  if (!bus) throw Failure("no session bus: " + takeMessage(error, "unknown error"));
  return bus;
}

VariantPtr callMethod(GDBusConnection* bus, const char* service, const char* path, const char* interface,
                      const char* method, GVariant* parameters, const std::string& what) {
  GError* error = nullptr;
  // Blocks the caller for up to 10000 ms. A floating `parameters`, as g_variant_new returns, is
  // taken over by the call, so callers must not free it.
  VariantPtr reply(g_dbus_connection_call_sync(bus, service, path, interface, method, parameters, nullptr,
                                               G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error));
  if (!reply) throw Failure(what + ": " + takeMessage(error, "no answer"));
  return reply;
}

}  // namespace host_desktop
