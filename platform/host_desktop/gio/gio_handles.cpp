#include "platform/host_desktop/gio/gio_handles.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/host_desktop/backend.h"
#include "platform/kernel/xdg_folders.h"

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

namespace {

// What the bus connection's start has come to; freed by whichever of the
// caller and the callback is last (a start given up on may finish later).
struct Connecting {
  GDBusConnection* bus = nullptr;
  GError* error = nullptr;
  bool done = false;
  bool abandoned = false;
};

void connected(GObject*, GAsyncResult* result, gpointer data) {
  auto* c = static_cast<Connecting*>(data);
  GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &c->error);
  if (c->abandoned) {
    if (bus) g_object_unref(bus);
    g_clear_error(&c->error);
    delete c;
    return;
  }
  c->bus = bus;
  c->done = true;
}

// A new connection to the session bus whose start (connect, authenticate,
// Hello) takes at most kBusMs; GDBus itself waits on a stopped bus without end.
ObjectPtr<GDBusConnection> connectWithinBound(const std::string& address) {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  GCancellable* cancel = g_cancellable_new();
  auto* c = new Connecting;
  g_dbus_connection_new_for_address(address.c_str(),
                                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                    nullptr, cancel, connected, c);
  bool late = false;
  GSource* timer = g_timeout_source_new(kBusMs);
  g_source_set_callback(
      timer, [](gpointer flag) { return *static_cast<bool*>(flag) = true, G_SOURCE_REMOVE; }, &late, nullptr);
  g_source_attach(timer, context);
  while (!c->done && !late) g_main_context_iteration(context, TRUE);
  g_source_destroy(timer);
  g_source_unref(timer);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  if (!c->done) {
    g_cancellable_cancel(cancel);
    g_object_unref(cancel);
    c->abandoned = true;  // its context is never run again: the start is left to end with the process
    throw Failure("the session bus did not answer within " + std::to_string(kBusMs / 1000) + " s");
  }
  g_object_unref(cancel);
  ObjectPtr<GDBusConnection> bus(c->bus);
  std::string why = takeMessage(c->error, "unknown error");
  delete c;
  if (!bus) throw Failure("no session bus: " + why);
  return bus;
}

}  // namespace

ObjectPtr<GDBusConnection> sessionBus() {
  // Without an address GIO would start a bus of its own (dbus-launch): a session without one has no desktop to set.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  std::string runtime = kernel::xdgRuntimeDir();
  if ((!address || !*address) && (runtime.empty() || access((runtime + "/bus").c_str(), F_OK) != 0))
    throw Failure("no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
  GError* error = nullptr;
  TextPtr found(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  if (!found) throw Failure("no session bus: " + takeMessage(error, "no address"));
  return connectWithinBound(found.get());
}

VariantPtr callMethod(GDBusConnection* bus, const char* service, const char* path, const char* interface,
                      const char* method, GVariant* parameters, const std::string& what) {
  GError* error = nullptr;
  VariantPtr reply(g_dbus_connection_call_sync(bus, service, path, interface, method, parameters, nullptr,
                                               G_DBUS_CALL_FLAGS_NONE, kBusMs, nullptr, &error));
  if (!reply) throw Failure(what + ": " + takeMessage(error, "no answer"));
  return reply;
}

void pingBus(GDBusConnection* bus) {
  callMethod(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer", "Ping", nullptr,
             "the session bus does not answer");
}

}  // namespace host_desktop
