// Lines, rectangles and the rectangle fills.
#include <algorithm>

#include "platform/gdi/brush_pattern.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/pen_strokes.h"
#include "platform/gdi/raster_op.h"
#include "platform/gdi/raster_transfer.h"

using gdi::DeviceContext;

namespace {

// Each coordinate is cut to its low 16 bits, with x in the low word: (-1, 2) becomes 0x0002FFFF.
DWORD packPoint(POINT p) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }

POINT point(int x, int y) { return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// The shared path of the rectangle fills. A null, empty or reversed rectangle, or a handle for
// which no DC is found, gives false with nothing drawn.
bool fillWith(HDC hdc, const RECT* rect, HBRUSH brush, DWORD rop) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return false;
  return gdi::rasterTransfer(*dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, nullptr,
                             rop, brush);
}

}  // namespace

// Returns the position before the move. A result of 0 can mean either no DC or an old position of
// (0, 0).
DWORD MoveTo(HDC hdc, int x, int y) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  POINT old = dc->state.penPos;
  dc->state.penPos = point(x, y);
  return packPoint(old);
}

DWORD GetCurrentPosition(HDC hdc) {
  DeviceContext* dc = gdi::findDC(hdc);
  return dc ? packPoint(dc->state.penPos) : 0;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return FALSE;
  gdi::strokePolyline(*dc, {dc->state.penPos, point(x, y)});
  dc->state.penPos = point(x, y);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return FALSE;
  // Reversed corners are put in order here, whereas the calls that go through fillWith draw
  // nothing for them.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const auto* pen = gdi::Objects::system().find<gdi::PenObject>(dc->state.pen);
  const bool outlined = pen && pen->log.lopnStyle != PS_NULL;
  // Without an outline the fill ends one pixel short on the right and bottom.
  int inset = outlined ? 1 : 0;
  const gdi::BrushPaint brush(*dc, dc->state.brush);
  const BYTE table = gdi::rop2Table(dc->state.rop2);
  // With an outline and a rectangle from 10 to 20, the fill covers columns 11 to 18 and the pen
  // runs along 10 and 19.
  dc->paint(gdi::clampedRect(left + inset, top + inset, right - 1, bottom - 1),
            [&](gdi::Surface& s, const RECT& piece) {
              for (int y = piece.top; y < piece.bottom; ++y) {
                for (int x = piece.left; x < piece.right; ++x) {
                  std::uint32_t p;
                  // Where the brush yields no pixel, the surface is left as it was.
                  if (!brush.at(x, y, p)) continue;
                  std::uint32_t& d = s.at(x, y);
                  d = gdi::applyRop3(table, p, 0, d);
                }
              }
            });
  if (outlined && right - left >= 1 && bottom - top >= 1) {
    gdi::strokePolyline(*dc, {point(left, top), point(right - 1, top), point(right - 1, bottom - 1),
                              point(left, bottom - 1), point(left, top)});
    // The closed outline of a single pixel has no length; draw the pixel.
    if (right - left == 1 && bottom - top == 1) {
      gdi::strokePolyline(*dc, {point(right - 1, bottom - 1), point(right, bottom)});
    }
  }
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) { return fillWith(hdc, rect, brush, PATCOPY) ? 1 : 0; }

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
  const RECT& r = *rect;
  // Four strips one pixel thick. They overlap at the corners, which does not show because PATCOPY
  // replaces a pixel whatever it held.
  RECT edges[4] = {{r.left, r.top, r.right, static_cast<std::int16_t>(r.top + 1)},
                   {r.left, static_cast<std::int16_t>(r.bottom - 1), r.right, r.bottom},
                   {r.left, r.top, static_cast<std::int16_t>(r.left + 1), r.bottom},
                   {static_cast<std::int16_t>(r.right - 1), r.top, r.right, r.bottom}};
  bool ok = true;
  // The call comes before ok, so a failed edge does not keep the later ones from being drawn.
  for (const RECT& e : edges) ok = fillWith(hdc, &e, brush, PATCOPY) && ok;
  return ok ? 1 : 0;
}

// Needs no brush, as DSTINVERT works on the destination alone; a second call restores the pixels.
void InvertRect(HDC hdc, const RECT* rect) { fillWith(hdc, rect, 0, DSTINVERT); }

void DrawFocusRect(HDC hdc, const RECT* rect) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
  const RECT r = *rect;
  // Taking the inner rectangle out of the whole leaves a border one pixel thick.
  gdi::Region frame(r);
  frame.subtract(gdi::Region(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
  // Every other pixel, counted from the top-left corner, so the dots do
  // not depend on where the window is.
  const int phase = dc->toSurfaceX(r.left) + dc->toSurfaceY(r.top);
  for (const RECT& piece : frame.rects()) {
    dc->paint(piece, [&](gdi::Surface& s, const RECT& onSurface) {
      for (int y = onSurface.top; y < onSurface.bottom; ++y) {
        for (int x = onSurface.left; x < onSurface.right; ++x) {
          // Exclusive-or with white, so drawing the same rectangle again removes it.
          if ((x + y - phase) % 2 == 0) s.at(x, y) ^= gdi::kWhitePixel;
        }
      }
    });
  }
}
