// sway, and compositors that speak its IPC: an output command over SWAYSOCK.
#pragma once

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class SwayBackend : public Backend {
 public:
  bool readsFile() const override { return true; }
  // The compositor reports no background; its configuration holds the user's, so a reload puts it back.
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;
};

}  // namespace host_desktop
