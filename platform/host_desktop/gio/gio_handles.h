// Owning handles of the GLib and GIO objects the backends use.
#pragma once

// The system's TRUE and FALSE are declared before GLib defines its macros of those names.
#include "platform/base/win16.h"
// GLib's own default store, to tell one that keeps nothing.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <memory>
#include <string>

namespace host_desktop {

template <typename T, void (*Free)(T*)>
struct GFree {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};

inline void unrefObject(gpointer object) { g_object_unref(object); }
inline void freeText(gchar* text) { g_free(text); }

using VariantPtr = std::unique_ptr<GVariant, GFree<GVariant, g_variant_unref>>;
using TextPtr = std::unique_ptr<gchar, GFree<gchar, freeText>>;
using SchemaPtr = std::unique_ptr<GSettingsSchema, GFree<GSettingsSchema, g_settings_schema_unref>>;

template <typename T>
struct ObjectFree {
  void operator()(T* p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using ObjectPtr = std::unique_ptr<T, ObjectFree<T>>;

// The message of a GError, which it frees; `fallback` when there is none.
inline std::string takeMessage(GError*& error, const char* fallback) {
  std::string message = error ? error->message : fallback;
  g_clear_error(&error);
  return message;
}

// The saved text of a setting that had no value of its own: its restore is a reset.
constexpr char kUnset[] = "unset";

// A value from its GVariant text, of `type` (null: the type the text names); null when unreadable.
VariantPtr parseVariant(const GVariantType* type, const std::string& text, std::string& why);
// A value as GVariant text that parseVariant reads back (with its type where `typed`).
std::string printVariant(GVariant* value, bool typed);

// The file: URI of a host path, or a Failure.
std::string fileUri(const std::string& path);

// The longest wait on the session bus: a bus that takes longer is a failure.
constexpr int kBusMs = 2000;

// A new session bus connection, or a Failure.
ObjectPtr<GDBusConnection> sessionBus();
// One method call, answered within kBusMs; its reply, or a Failure naming `what`.
VariantPtr callMethod(GDBusConnection* bus, const char* service, const char* path, const char* interface,
                      const char* method, GVariant* parameters, const std::string& what);
// A Failure unless the bus itself answers.
void pingBus(GDBusConnection* bus);

}  // namespace host_desktop
