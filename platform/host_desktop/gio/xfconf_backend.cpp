/*
 * Shows the wallpaper on Xfce by setting four xfconf properties in each monitor and workspace
 * folder that already has a last-image. current() and show() both find these folders by listing
 * /backdrop, and both end in a Failure when there are none. current() saves each property as typed
 * text or as kUnset, and restore() parses or resets it by its full name, without listing the
 * folders again. Each of the three opens one bus connection and uses it for all its calls.
 */
#include "platform/host_desktop/gio/xfconf_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "platform/host_desktop/gio/gio_handles.h"
#include "platform/host_desktop/mode_table.h"

namespace host_desktop {

namespace {

constexpr char kChannel[] = "xfce4-desktop";
// xfdesktop's image-style without a picture.
constexpr int kStyleNone = 0;

VariantPtr call(GDBusConnection* bus, const char* method, GVariant* parameters, const std::string& what) {
  return callMethod(bus, "org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", method, parameters, what);
}

// Every property under /backdrop, by name.
std::map<std::string, VariantPtr> backdropProperties(GDBusConnection* bus) {
  VariantPtr reply = call(bus, "GetAllProperties", g_variant_new("(ss)", kChannel, "/backdrop"),
                          "xfconf would not list the desktop's backdrops");
  std::map<std::string, VariantPtr> properties;
  GVariantIter* iter = nullptr;
  g_variant_get(reply.get(), "(a{sv})", &iter);
  const gchar* name = nullptr;
  // "{&sv}" borrows the name from the iterator but hands over a reference to the value, so the
  // name is copied into the map's key and the VariantPtr takes the reference.
  GVariant* value = nullptr;
  while (g_variant_iter_next(iter, "{&sv}", &name, &value)) properties[name] = VariantPtr(value);
  g_variant_iter_free(iter);
  return properties;
}

// The folders of the workspace backdrops xfdesktop has made (one per monitor and workspace).
// The folder of a property "/backdrop/screenA/monitorB/workspaceC/last-image",
// each part non-empty; empty for any other name.
std::string backdropOf(const std::string& name) {
  static const std::string leaf = "/last-image";
  if (!name.ends_with(leaf)) return {};
  const std::string folder = name.substr(0, name.size() - leaf.size());
  // `at` walks over the folder part by part. For "/backdrop/screen0/monitorHDMI-1/workspace0" it
  // starts at 9, stands at 17 after "/screen0", at 31 after "/monitorHDMI-1", and at 42, the
  // folder's size, after "/workspace0".
  std::size_t at = std::strlen("/backdrop");
  if (!folder.starts_with("/backdrop/")) return {};
  for (const char* part : {"/screen", "/monitor", "/workspace"}) {
    const std::size_t length = std::strlen(part);
    if (folder.compare(at, length, part) != 0) return {};
    // The last part has no slash after it, so find gives npos and min turns that into the folder's
    // end.
    const std::size_t end = std::min(folder.find('/', at + length), folder.size());
    if (end == at + length) return {};
    at = end;
  }
  // Anything left over means a deeper path than the three parts, which is not a backdrop.
  return at == folder.size() ? folder : std::string();
}

std::vector<std::string> backdrops(const std::map<std::string, VariantPtr>& properties) {
  std::vector<std::string> found;
  for (const auto& [name, value] : properties)
    if (std::string folder = backdropOf(name); !folder.empty()) found.push_back(folder);
  if (found.empty())
    throw Failure("xfconf holds no backdrop yet (no /backdrop/screen*/monitor*/workspace*/last-image)");
  return found;
}

std::vector<std::string> touchedProperties(const std::vector<std::string>& folders) {
  std::vector<std::string> names;
  for (const std::string& f : folders)
    for (const char* leaf : {"/last-image", "/image-style", "/color-style", "/rgba1"}) names.push_back(f + leaf);
  return names;
}

void setProperty(GDBusConnection* bus, const std::string& name, GVariant* value) {
  // The "v" in the format sinks a floating value or adds a reference to an owned one. So show()
  // can pass new values without freeing them, and restore() keeps its own handle.
  call(bus, "SetProperty", g_variant_new("(ssv)", kChannel, name.c_str(), value), "xfconf refused " + name);
}

// xfdesktop's colour: four doubles, red, green, blue and alpha.
GVariant* rgba(std::uint32_t pixel) {
  // Each byte is scaled to 0 to 1: 0xFF8000 gives 1.0, about 0.502, 0.0 and the fixed alpha 1.0.
  // The channels are wrapped as variants because the property is an array of variants.
  GVariant* channels[4] = {g_variant_new_variant(g_variant_new_double((pixel >> 16 & 0xFF) / 255.0)),
                           g_variant_new_variant(g_variant_new_double((pixel >> 8 & 0xFF) / 255.0)),
                           g_variant_new_variant(g_variant_new_double((pixel & 0xFF) / 255.0)),
                           g_variant_new_variant(g_variant_new_double(1.0))};
  return g_variant_new_array(G_VARIANT_TYPE_VARIANT, channels, 4);
}

}  // namespace

Settings XfconfBackend::current(const std::string&) {
  ObjectPtr<GDBusConnection> bus = sessionBus();
  std::map<std::string, VariantPtr> properties = backdropProperties(bus.get());
  Settings saved;
  for (const std::string& name : touchedProperties(backdrops(properties))) {
    auto it = properties.find(name);
    // A property absent from the listing is saved as kUnset, so that restore() resets it. The
    // others are printed with their type, because restore() parses them with no type to go by.
    saved.emplace_back(name, it == properties.end() ? kUnset : printVariant(it->second.get(), true));
  }
  return saved;
}

namespace {

// The monitor a backdrop folder names: ".../monitorNAME/workspaceN", where
// NAME is the RandR monitor's name, or its number in older xfdesktops.
const OwnPicture& ownPictureOf(const std::vector<OwnPicture>& own, const std::string& folder) {
  // For "/backdrop/screen0/monitorHDMI-1/workspace0" this cuts out "HDMI-1". A folder without such
  // a part gets the first picture, so `own` must not be empty.
  const std::size_t at = folder.find("/monitor");
  const std::size_t from = at == std::string::npos ? at : at + std::string_view("/monitor").size();
  const std::size_t end = from == std::string::npos ? from : folder.find('/', from);
  if (end == std::string::npos || end == from) return own.front();
  const std::string name = folder.substr(from, end - from);
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // An all-digit name is an index into the list: "1" takes the second picture, and a number past
    // the end takes the first.
    const std::size_t index = std::stoul(name);
    return index < own.size() ? own[index] : own.front();
  }
  // The folder tells only the monitor's name, so the rectangle is left at zero.
  return pictureFor(own, Monitor{0, 0, 0, 0, name, false});
}

}  // namespace

void XfconfBackend::show(const HostWallpaper& wallpaper, const std::string& file) {
  ObjectPtr<GDBusConnection> bus = sessionBus();
  for (const std::string& folder : backdrops(backdropProperties(bus.get()))) {
    // Each monitor its own picture where it has one; else the one for all.
    const OwnPicture* own = wallpaper.monitors.empty() ? nullptr : &ownPictureOf(wallpaper.monitors, folder);
    const bool picture = own ? static_cast<bool>(own->picture) : static_cast<bool>(wallpaper.picture);
    // A monitor's own picture spans that monitor alone.
    const gdi::WallpaperMode mode = !own                                    ? wallpaper.mode
                                    : own->mode == gdi::WallpaperMode::Span ? gdi::WallpaperMode::Fill
                                                                            : own->mode;
    setProperty(bus.get(), folder + "/color-style", g_variant_new_int32(0));  // solid
    setProperty(bus.get(), folder + "/rgba1", rgba(wallpaper.background));
    // Without a picture last-image keeps its old value; the style set below is what hides it.
    if (picture) setProperty(bus.get(), folder + "/last-image", g_variant_new_string((own ? own->file : file).c_str()));
    const int style = picture ? std::atoi(modeSetting(Desktop::Xfce, mode).value) : kStyleNone;
    setProperty(bus.get(), folder + "/image-style", g_variant_new_int32(style));
  }
}

void XfconfBackend::restore(const Settings& saved) {
  ObjectPtr<GDBusConnection> bus = sessionBus();
  for (const auto& [name, text] : saved) {
    if (!name.starts_with("/backdrop/")) continue;
    if (text == kUnset) {
      // FALSE makes the reset apply to this property alone, not to those beneath it.
      call(bus.get(), "ResetProperty", g_variant_new("(ssb)", kChannel, name.c_str(), FALSE),
           "xfconf would not reset " + name);
      continue;
    }
    std::string why;
    VariantPtr value = parseVariant(nullptr, text, why);
    // Properties are put back one by one, so a Failure here leaves the earlier ones restored and
    // the later ones as they were.
    if (!value) throw Failure("the saved value of " + name + " is unreadable: " + why);
    setProperty(bus.get(), name, value.get());
  }
}

}  // namespace host_desktop
