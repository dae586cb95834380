// sway, and compositors that speak its IPC: an output command over SWAYSOCK.
#pragma once

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class SwayBackend : public Backend {
 public:
  bool readsFile() const override { return true; }
  // The scaling modes show pictures composed here, one an output.
  bool readsWholePicture(const HostWallpaper& wallpaper) const override;
  // "command" = each background command of the compositor's configuration
  // (black when it has none), run again by restore().
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;
};

}  // namespace host_desktop
