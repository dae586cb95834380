// The wallpaper of one output of a compositor, at the output's device pixels,
// so that its background program draws it 1:1.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/host_desktop/backend.h"

namespace host_desktop {

// An output's rectangle in the layout's units, drawn `scale` device pixels to a unit.
struct OutputArea {
  int x = 0, y = 0, width = 0, height = 0;
  int scale = 1;
};

// The part of a file name an output's name gives: its letters, digits, "-" and "_".
std::string fileSafeName(const std::string& name);

// The bounding box of the outputs, in the layout's units.
OutputArea layoutOf(const std::vector<OutputArea>& outputs);

// `layout` is the bounding box of every output: Span places over it, and
// tiles start at its corner. Centred and tiled pictures are enlarged `scale`
// times pixel by pixel, so they look as large as on an output of scale 1 and
// stay sharp; the other modes are resampled straight to the device pixels.
gdi::Surface outputPicture(const HostWallpaper& wallpaper, const OutputArea& output, const OutputArea& layout);

}  // namespace host_desktop
