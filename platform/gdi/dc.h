// Device contexts: where drawing goes, how it is clipped, the objects and
// colours it uses. Display DCs are opened by the window system; memory DCs
// come from CreateCompatibleDC.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/win16.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The part of a DC that SaveDC keeps and RestoreDC brings back.
struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;  // memory DCs: the selected bitmap, their surface
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = 0;  // kept for the text calls
  POINT penPos;
  POINT brushOrg;
  // SelectClipRgn / IntersectClipRect, relative to the DC origin; none = no
  // clip beyond the visible region.
  std::optional<Region> clip;
};

class DeviceContext : public GdiObject {
 public:
  static constexpr ObjectKind Kind = ObjectKind::DC;
  enum class Target { Display, Memory };

  DeviceContext(Target t, POINT origin, Region visible);

  const Target target;
  // Device position of logical (0, 0) on the surface: a window's origin on
  // the screen, (0, 0) for memory DCs.
  POINT origin;
  // Display DCs: where the window may draw, in screen coordinates.
  Region visible;
  DcState state;
  std::vector<DcState> saved;

  bool isDisplay() const { return target == Target::Display; }
  // The screen, or the selected bitmap's pixels.
  Surface& surface() const;
  bool monochrome() const;
  // Everything drawing may touch, in surface coordinates.
  Region clipOnSurface() const;
  // A colour as this DC's surface stores it (black or white when monochrome).
  std::uint32_t devicePixel(COLORREF c) const;

  // Calls `draw` with each surface rectangle of `logical` that the clip lets
  // through, then marks them changed on the screen. Logical = device
  // coordinates relative to the origin (MM_TEXT).
  void paint(const RECT& logical, const std::function<void(Surface&, const RECT& onSurface)>& draw);
  // Surface coordinates of a logical point.
  int toSurfaceX(int x) const { return x + origin.x; }
  int toSurfaceY(int y) const { return y + origin.y; }
};

// The live DC of a handle, nullptr otherwise.
DeviceContext* findDC(HDC hdc);

// A DC drawing on the screen at `originOnScreen`, limited to `clipOnScreen`,
// with the default objects selected (white brush, black pen, system font).
HDC openDisplayDC(POINT originOnScreen, const Region& clipOnScreen);
// Moves an open display DC, e.g. when its window moved.
void setDisplayDC(HDC hdc, POINT originOnScreen, const Region& clipOnScreen);
// A memory DC holding the default 1 x 1 monochrome bitmap.
HDC openMemoryDC();
// Puts `object` in one of a DC's object slots, keeping selection counts.
void selectInto(HGDIOBJ& slot, HGDIOBJ object);
// Releases a display DC (or a memory DC) and what it had selected.
void closeDC(HDC hdc);

}  // namespace gdi
