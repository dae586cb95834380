// The system's wallpaper shown on the host session's own desktop too.
#pragma once

#include <memory>
#include <string>

#include "platform/host_desktop/backend.h"

namespace host_desktop {

// The folder of the pictures and restore files: $XDG_DATA_HOME/tessivo/host-wallpaper
// (or under ~/.local/share); empty when neither is set.
std::string defaultFolder();

class Bridge {
 public:
  Bridge(std::string backendName, std::unique_ptr<Backend> backend, std::string folder);

  // The first change keeps what the desktop showed in a restore file, unless
  // one is there already. Desktops that read a file get a PNG of a new name
  // (one for each monitor that has its own, and their backend's own pictures
  // named after them), and the ones before are removed. Never throws: a failure is one line on
  // standard error, and the bridge rests from then on.
  void show(const HostWallpaper& wallpaper);
  bool resting() const { return resting_; }

 private:
  void change(const HostWallpaper& wallpaper);
  // A picture's name, new each time, in the folder; and a PNG written there.
  std::string pictureName();
  std::string writePicture(const gdi::PictureRows& picture);
  void keepWhatWasThere();

  std::string name_;
  std::unique_ptr<Backend> backend_;
  std::string folder_;
  bool kept_ = false;
  bool resting_ = false;
  unsigned changes_ = 0;
};

// The restore file of one backend in `folder`.
std::string restoreFile(const std::string& folder, const std::string& backendName);

// Puts back what every restore file in `folder` holds, and removes the files
// Tessivo wrote there. Returns one line for each desktop, what was done or
// why not; false in `ok` when any failed.
std::vector<std::string> restoreHostDesktops(const std::string& folder, bool& ok);

}  // namespace host_desktop
