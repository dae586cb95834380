// Creating pens and brushes.
#include <algorithm>

#include "platform/gdi/brush_pattern.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"

using gdi::Objects;

// The other brush calls end here. The brush enters the table only at the end, so an early return
// frees it and leaves no handle behind.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return 0;
  auto b = std::make_unique<gdi::BrushObject>(*brush);
  switch (brush->lbStyle) {
    case BS_SOLID:
    case BS_NULL: break;
    case BS_HATCHED:
      if (brush->lbHatch < HS_HORIZONTAL || brush->lbHatch > HS_DIAGCROSS) return 0;
      b->pattern = gdi::hatchPattern(brush->lbHatch);
      break;
    case BS_PATTERN: {
      auto* bitmap = Objects::system().find<gdi::BitmapObject>(static_cast<HBITMAP>(brush->lbHatch));
      if (!bitmap) return 0;
      // Smaller bitmaps repeat to fill the 8 x 8 cell.
      const gdi::Surface& p = bitmap->pixels;
      for (int y = 0; y < 8; ++y) {
        // The pixels are copied, so the bitmap can be changed or deleted afterwards. A bitmap 2
        // pixels wide supplies columns 0, 1, 0, 1 and so on; of a larger one only the top-left
        // corner is read.
        for (int x = 0; x < 8; ++x) b->pattern.pixels[y * 8 + x] = p.at(x % p.width, y % p.height);
      }
      b->pattern.monochrome = bitmap->monochrome;
      break;
    }
    default: return 0;
  }
  return Objects::system().add(std::move(b));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH log;
  log.lbStyle = BS_SOLID;
  log.lbColor = color;
  return CreateBrushIndirect(&log);
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
  LOGBRUSH log;
  log.lbStyle = BS_HATCHED;
  log.lbColor = color;
  log.lbHatch = static_cast<std::int16_t>(style);
  return CreateBrushIndirect(&log);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  LOGBRUSH log;
  log.lbStyle = BS_PATTERN;
  log.lbHatch = static_cast<std::int16_t>(bitmap);
  return CreateBrushIndirect(&log);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // The style is unsigned, so a negative one such as -1 from CreatePen becomes large and is
  // refused here.
  if (!pen || pen->lopnStyle > PS_INSIDEFRAME) return 0;
  LOGPEN log = *pen;
  // A negative width becomes 0, which strokePolyline draws as 1 pixel.
  log.lopnWidth.x = static_cast<std::int16_t>(std::max<int>(log.lopnWidth.x, 0));
  log.lopnWidth.y = 0;
  return Objects::system().add(std::make_unique<gdi::PenObject>(log));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN log;
  log.lopnStyle = static_cast<UINT>(style);
  // Clamped before narrowing: 40000 becomes 32767, where a bare cast would turn it negative and
  // CreatePenIndirect would then make it 0.
  log.lopnWidth.x = static_cast<std::int16_t>(std::clamp(width, 0, 32767));
  log.lopnColor = color;
  return CreatePenIndirect(&log);
}
