#include "platform/host_desktop/gio/gsettings_backend.h"


#include <memory>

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

Schema schemaOf(const std::string& desktop) {
  if (desktop == "cinnamon") return {"org.cinnamon.desktop.background", "picture-uri", nullptr, false, false};
  if (desktop == "mate") return {"org.mate.background", "picture-filename", nullptr, true, true};
  return {"org.gnome.desktop.background", "picture-uri", "picture-uri-dark", false, false};
}

// The schema's settings, with the keys that this schema holds.
struct Opened {
  ObjectPtr<GSettings> settings;
  SchemaPtr schema;
  bool has(const char* key) const { return key && g_settings_schema_has_key(schema.get(), key); }
};

Opened open(const Schema& s) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  SchemaPtr schema(source ? g_settings_schema_source_lookup(source, s.id, TRUE) : nullptr);
  if (!schema) throw Failure(std::string("the GSettings schema ") + s.id + " is not installed");
  // Without dconf (or another store) GSettings keeps values in memory only.
  ::GSettingsBackend* store = g_settings_backend_get_default();
  const bool inMemory = std::string(G_OBJECT_TYPE_NAME(store)) == "GMemorySettingsBackend";
  g_object_unref(store);
  if (inMemory) throw Failure("GSettings has nowhere to keep values here (no dconf)");
  Opened opened{ObjectPtr<GSettings>(g_settings_new_full(schema.get(), nullptr, nullptr)), std::move(schema)};
  return opened;
}

std::vector<const char*> keysOf(const Schema& s, const Opened& o) {
  std::vector<const char*> keys{s.pictureKey, "picture-options", "primary-color", "color-shading-type"};
  if (o.has(s.darkPictureKey)) keys.push_back(s.darkPictureKey);
  return keys;
}

void set(const Opened& o, const char* key, const std::string& value) {
  if (!g_settings_set_string(o.settings.get(), key, value.c_str()))
    throw Failure(std::string("GSettings refused ") + key + " = " + value);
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
  if (wallpaper.picture)
    set(o, "picture-options", modeSetting(Desktop::GSettings, wallpaper.mode).value);
  else if (s.noneByEmptyPicture)
    set(o, s.pictureKey, "");
  else
    set(o, "picture-options", "none");
  g_settings_sync();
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
    if (!g_settings_set_value(o.settings.get(), key.c_str(), value.get()))
      throw Failure("GSettings refused the saved value of " + key);
  }
  g_settings_sync();
}

}  // namespace host_desktop
