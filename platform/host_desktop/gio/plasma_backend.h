// KDE Plasma: the shell's scripting call over the session bus.
#pragma once

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class PlasmaBackend : public Backend {
 public:
  bool readsFile() const override { return true; }
  // "desktop N" = its wallpaper plugin, image and fill mode, as the shell printed them.
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;
};

}  // namespace host_desktop
