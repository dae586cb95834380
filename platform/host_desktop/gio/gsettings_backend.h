// Desktops whose background is a set of GSettings keys: gnome (also Budgie,
// Unity, Pantheon), cinnamon and mate.
#pragma once

#include <string>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class GSettingsDesktopBackend : public Backend {
 public:
  explicit GSettingsDesktopBackend(std::string desktop) : desktop_(std::move(desktop)) {}
  bool readsFile() const override { return true; }
  // One picture-uri for all monitors: each monitor's own comes composed, spanned.
  bool onePictureForAll() const override { return true; }
  // "SCHEMA KEY" = the key's value as GVariant text, for every key show() sets.
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;

 private:
  std::string desktop_;
};

}  // namespace host_desktop
