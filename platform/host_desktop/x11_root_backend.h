// Any X11 session whose desktop draws no background of its own: Tessivo sets
// the root window's background pixmap itself, as the root setters do.
#pragma once

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class X11RootBackend : public Backend {
 public:
  bool readsFile() const override { return false; }
  // "root": a PNG of the root's pixmap, or "none" when it had none.
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;
};

}  // namespace host_desktop
