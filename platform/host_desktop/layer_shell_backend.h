// Wayland compositors that offer the layer-shell protocol: each output's
// background is a swaybg of Tessivo's, showing a PNG composed for that output
// at its device pixels. The next one starts before the one before it ends, so
// that no frame shows the output without a picture; they outlive Tessivo.
#pragma once

#include <string>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

class LayerShellBackend : public Backend {
 public:
  bool readsFile() const override { return false; }
  void useFolder(const std::string& folder) override { folder_ = folder; }
  // "display" = the compositor's socket; then "directory" and "command" for
  // each background program running on it (none: the compositor's own
  // background), started again by restore().
  Settings current(const std::string& folder) override;
  void show(const HostWallpaper& wallpaper, const std::string& file) override;
  void restore(const Settings& saved) override;

 private:
  std::string folder_;
  unsigned changes_ = 0;
};

// True when the compositor of WAYLAND_DISPLAY answers and lists the protocol.
bool compositorOffersLayerShell();

}  // namespace host_desktop
