// Xfce: the desktop's backdrops in xfconf, over the session bus.
#pragma once

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class XfconfBackend : public Backend {
 public:
  bool readsFile() const override { return true; }
  // Each property show() sets = its typed GVariant text, or "unset".
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;
};

}  // namespace host_desktop
