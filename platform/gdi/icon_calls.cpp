// Drawing and destroying icons.
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_icon.h"

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  auto* i = gdi::Objects::system().find<gdi::IconObject>(icon);
  if (!dc || !i) return FALSE;
  const bool mono = dc->monochrome();
  // The pieces passed to the lambda are in surface coordinates, so subtracting this origin gives
  // the icon's own: with left = 100, surface column 110 reads icon column 10.
  const int left = dc->toSurfaceX(x), top = dc->toSurfaceY(y);
  dc->paint(gdi::clampedRect(x, y, x + i->color.width, y + i->color.height), [&](gdi::Surface& s, const RECT& piece) {
    for (int sy = piece.top; sy < piece.bottom; ++sy) {
      for (int sx = piece.left; sx < piece.right; ++sx) {
        std::uint32_t color = i->color.at(sx - left, sy - top);
        std::uint32_t& d = s.at(sx, sy);
        d = (d & i->mask.at(sx - left, sy - top)) ^ (mono ? gdi::toMonochrome(color) : color);
      }
    }
  });
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  // destroy removes objects of other kinds too, so the kind is checked first.
  if (!gdi::Objects::system().find<gdi::IconObject>(icon)) return FALSE;
  return gdi::Objects::system().destroy(icon) ? TRUE : FALSE;
}
