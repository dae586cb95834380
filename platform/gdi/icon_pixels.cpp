/*
 * Enlarges an icon by dividing output coordinates, so at scale 2 columns 6 and 7 both read icon
 * column 3; clear pixels become 0, losing their colour.
 */
#include "platform/gdi/icon_pixels.h"

#include "platform/gdi/gdi_objects.h"

namespace gdi {

Surface iconWithAlpha(HICON icon, int scale) {
  const IconObject* i = Objects::system().find<IconObject>(icon);
  if (!i || scale < 1) return {};
  Surface out(i->color.width * scale, i->color.height * scale);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      bool clear = i->mask.at(x / scale, y / scale) == kWhitePixel;
      out.at(x, y) = clear ? 0 : 0xFF000000u | i->color.at(x / scale, y / scale);
    }
  }
  return out;
}

}  // namespace gdi
