#include "platform/host_desktop/gio/gsettings_backend.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/host_desktop/gio/gio_handles.h"
#include "platform/host_desktop/mode_table.h"

namespace host_desktop {

namespace {

// The keys of one desktop's background schema.
struct Schema {
  const char* id;
  const char* pictureKey;      // a file: URI, or a path where `takesPath`
  const char* darkPictureKey;  // null where the schema has none
  bool takesPath;
  bool noneByEmptyPicture;  // no 'none' among its picture-options: an empty picture shows the colour alone
};

// Every name other than cinnamon and mate gets the GNOME schema.
Schema schemaOf(const std::string& desktop) {
  if (desktop == "cinnamon") return {"org.cinnamon.desktop.background", "picture-uri", nullptr, false, false};
  if (desktop == "mate") return {"org.mate.background", "picture-filename", nullptr, true, true};
  return {"org.gnome.desktop.background", "picture-uri", "picture-uri-dark", false, false};
}

// The schema's settings, with the keys that this schema holds, and what was written to them.
struct Opened {
  ObjectPtr<GSettings> settings;
  SchemaPtr schema;
  std::vector<std::pair<std::string, VariantPtr>> written;
  // A null key counts as absent, so darkPictureKey can be passed without a check.
  bool has(const char* key) const { return key && g_settings_schema_has_key(schema.get(), key); }
};

// dconf writes through its service on the session bus: GSettings takes a
// value even when that cannot be reached, and keeps it in memory only.
void needReachableStore(::GSettingsBackend* store) {
  if (std::string(G_OBJECT_TYPE_NAME(store)) != "DConfSettingsBackend") return;
  ObjectPtr<GDBusConnection> bus = sessionBus();
  pingBus(bus.get());
}

// g_settings_sync() waits for dconf's service without end: on a thread of its
// own, waited for at most kBusMs (one that never returns is left to the process's end).
void syncWithinBound() {
  struct Done {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  auto state = std::make_shared<Done>();
  std::thread([state] {
    g_settings_sync();
    std::lock_guard lock(state->mutex);
    state->done = true;
    state->cv.notify_all();
  }).detach();
  std::unique_lock lock(state->mutex);
  if (!state->cv.wait_for(lock, std::chrono::milliseconds(kBusMs), [&] { return state->done; }))
    throw Failure("dconf did not write the settings within " + std::to_string(kBusMs / 1000) + " s");
}

// Written and on disk: every value reads back as written once the store has
// finished (dconf drops a change its service refused).
void commit(const Opened& o) {
  syncWithinBound();
  for (const auto& [key, value] : o.written) {
    VariantPtr now(g_settings_get_value(o.settings.get(), key.c_str()));
    if (!g_variant_equal(now.get(), value.get()))
      throw Failure("the desktop's settings store did not keep " + key + " (dconf could not write it)");
  }
}

Opened open(const Schema& s) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  SchemaPtr schema(source ? g_settings_schema_source_lookup(source, s.id, TRUE) : nullptr);
  if (!schema) throw Failure(std::string("the GSettings schema ") + s.id + " is not installed");
  // Without dconf (or another store) GSettings keeps values in memory only.
  ::GSettingsBackend* store = g_settings_backend_get_default();
  const bool inMemory = std::string(G_OBJECT_TYPE_NAME(store)) == "GMemorySettingsBackend";
  if (inMemory) {
    g_object_unref(store);
    throw Failure("GSettings has nowhere to keep values here (no dconf)");
  }
  try {
    needReachableStore(store);
  } catch (const Failure&) {
    g_object_unref(store);
    throw;
  }
  g_object_unref(store);
  return Opened{ObjectPtr<GSettings>(g_settings_new_full(schema.get(), nullptr, nullptr)), std::move(schema), {}};
}

// These have to cover each key show() writes, as a key left out here would not be saved and could
// not be put back. The dark key joins only if the installed schema has it.
std::vector<const char*> keysOf(const Schema& s, const Opened& o) {
  std::vector<const char*> keys{s.pictureKey, "picture-options", "primary-color", "color-shading-type"};
  if (o.has(s.darkPictureKey)) keys.push_back(s.darkPictureKey);
  return keys;
}

void setValue(Opened& o, const std::string& key, VariantPtr value) {
  if (!g_settings_set_value(o.settings.get(), key.c_str(), value.get()))
    throw Failure("GSettings refused " + key + " = " + printVariant(value.get(), false));
  o.written.emplace_back(key, std::move(value));
}

void set(Opened& o, const char* key, const std::string& value) {
  setValue(o, key, VariantPtr(g_variant_ref_sink(g_variant_new_string(value.c_str()))));
}

}  // namespace

Settings GSettingsDesktopBackend::current(const std::string&) {
  Schema s = schemaOf(desktop_);
  Opened o = open(s);
  Settings saved;
  for (const char* key : keysOf(s, o)) {
    // A key at its default is reset on restore, so that it follows the default again.
    VariantPtr value(g_settings_get_user_value(o.settings.get(), key));
    saved.emplace_back(std::string(s.id) + " " + key, value ? printVariant(value.get(), false) : kUnset);
  }
  return saved;
}

void GSettingsDesktopBackend::show(const HostWallpaper& wallpaper, const std::string& file) {
  Schema s = schemaOf(desktop_);
  Opened o = open(s);
  set(o, "primary-color", hexColour(wallpaper.background));
  set(o, "color-shading-type", "solid");
  if (wallpaper.picture) {
    const std::string picture = s.takesPath ? file : fileUri(file);
    set(o, s.pictureKey, picture);
    if (o.has(s.darkPictureKey)) set(o, s.darkPictureKey, picture);
  }
  if (wallpaper.picture) set(o, "picture-options", modeSetting(Desktop::GSettings, wallpaper.mode).value);
  else if (s.noneByEmptyPicture) set(o, s.pictureKey, "");
  else set(o, "picture-options", "none");
  commit(o);
}

void GSettingsDesktopBackend::restore(const Settings& saved) {
  Schema s = schemaOf(desktop_);
  Opened o = open(s);
  const std::string prefix = std::string(s.id) + " ";
  for (const auto& [name, text] : saved) {
    if (!name.starts_with(prefix)) continue;
    const std::string key = name.substr(prefix.size());
    if (!o.has(key.c_str())) continue;
    if (text == kUnset) {
      g_settings_reset(o.settings.get(), key.c_str());
      continue;
    }
    GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(o.schema.get(), key.c_str());
    const GVariantType* type = g_settings_schema_key_get_value_type(schemaKey);
    std::string why;
    VariantPtr value = parseVariant(type, text, why);
    g_settings_schema_key_unref(schemaKey);
    if (!value) throw Failure("the saved value of " + key + " is unreadable: " + why);
    setValue(o, key, std::move(value));
  }
  commit(o);
}

}  // namespace host_desktop
