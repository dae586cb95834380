// A monitor of the host's desktop, and the picture each monitor shows of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/picture_rows.h"
#include "platform/gdi/wallpaper_layout.h"

namespace host_desktop {

// In the host's pixels; `name` as the host calls it (a RandR monitor, an
// output), empty where the host gives none.
struct Monitor {
  int x = 0, y = 0, width = 0, height = 0;
  std::string name{};
  bool primary = false;
  bool operator==(const Monitor&) const = default;
};

struct OwnPicture {
  Monitor monitor;           // where the system saw it
  gdi::PictureRows picture;  // none: the desktop colour alone
  gdi::WallpaperMode mode = gdi::WallpaperMode::Centre;
  std::string file{};  // its PNG, for desktops that read files; the bridge writes it
};

// The picture of the host's monitor `m` among `own` (not empty): the one of
// its name, else of its rectangle, else of the one it overlaps most, else the
// first (the primary's).
const OwnPicture& pictureFor(const std::vector<OwnPicture>& own, const Monitor& m);

// The smallest rectangle holding every monitor (not empty).
Monitor boundingBox(const std::vector<Monitor>& monitors);

}  // namespace host_desktop
