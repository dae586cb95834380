// A host desktop that can show the system's wallpaper: one kind of session each.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/picture_rows.h"
#include "platform/gdi/wallpaper_layout.h"
#include "platform/host_desktop/monitor.h"

namespace host_desktop {

// What the host should show: a picture placed on each monitor by `mode` (Tile
// from the corner of the whole desktop, Span over the monitors' bounding box),
// or none (the plain desktop colour). `picture` is the whole picture, unscaled;
// a backend places it as gdi::placePicture does, on the desktop colour
// `background` wherever the picture does not reach.
struct HostWallpaper {
  gdi::PictureRows picture;
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
  std::uint32_t background = 0;  // 0x00RRGGBB
  // Once each monitor has its own: every monitor's picture and mode, the
  // primary's first; `picture` and `mode` are then the primary's. Empty:
  // `picture` on every monitor.
  std::vector<OwnPicture> monitors{};
};

// What a desktop showed, as name/value pairs its backend puts back.
using Settings = std::vector<std::pair<std::string, std::string>>;

// A call the host refused, or a part of it that is missing.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // True for desktops that read the picture from a file (a PNG the bridge writes).
  virtual bool readsFile() const = 0;
  // Where readsFile(): false when this wallpaper needs no PNG of the whole
  // picture, since the backend writes pictures of its own composing (named
  // `file` less ".png", "-" and a part of their own, kept with `file`).
  virtual bool readsWholePicture(const HostWallpaper&) const { return true; }
  // The folder of the bridge's files, for backends that keep files of their own there.
  virtual void useFolder(const std::string&) {}
  // True for desktops that show one picture for all monitors: where each
  // monitor has its own, the bridge composes them into one spanned picture.
  virtual bool onePictureForAll() const { return false; }
  // What the desktop shows now, for restore(); files it needs go in `folder`.
  virtual Settings current(const std::string& folder) = 0;
  // `file` is the picture's PNG where readsFile(), else empty; each monitor's
  // own picture has its PNG in its OwnPicture then.
  virtual void show(const HostWallpaper& wallpaper, const std::string& file) = 0;
  virtual void restore(const Settings& saved) = 0;
};

// "#rrggbb", as desktops write a colour.
std::string hexColour(std::uint32_t pixel);

// The backend of a row of backend_table.h by its name; null for another name.
std::unique_ptr<Backend> makeBackend(const std::string& name);

}  // namespace host_desktop
