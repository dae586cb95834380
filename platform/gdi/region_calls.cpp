// Region objects and painting through them.
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_region.h"
#include "platform/gdi/raster_transfer.h"

using gdi::Objects;
using gdi::Region;
using gdi::RegionObject;

namespace {

// Gives null when the handle yields no region object; callers check for that before using the
// result.
RegionObject* findRegion(HRGN h) { return Objects::system().find<RegionObject>(h); }

// The canonical form makes the count meaningful: a region that is a plain rectangle is held as
// exactly one.
int complexity(const Region& r) {
  if (r.empty()) return NULLREGION;
  return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The rectangles are disjoint, so each pixel is combined once; with DSTINVERT a second pass would
// undo the first. They are taken as logical coordinates of the DC. No source is passed, so rop
// must not need one. An empty region paints nothing and still succeeds.
BOOL paintRegion(HDC hdc, const Region& region, HBRUSH brush, DWORD rop) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return FALSE;
  for (const RECT& r : region.rects()) {
    gdi::rasterTransfer(*dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, rop, brush);
  }
  return TRUE;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return Objects::system().add(std::make_unique<RegionObject>(Region(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  // The object's contents are replaced in place, so the handle stays the same; a handle that is
  // not found is ignored.
  if (RegionObject* r = findRegion(region)) r->region = Region(left, top, right, bottom);
}

// The destination must already exist as a region object, and its old contents are overwritten.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObject* d = findRegion(dest);
  RegionObject* a = findRegion(src1);
  if (!d || !a) return ERROR;
  // A copy ignores src2, so its handle need not be valid.
  if (mode == RGN_COPY) {
    d->region = a->region;
    return complexity(d->region);
  }
  RegionObject* b = findRegion(src2);
  if (!b) return ERROR;
  // Working on a copy lets dest be the same region as src1 or src2, and leaves dest unchanged when
  // the mode is unknown.
  Region result = a->region;
  switch (mode) {
    case RGN_AND: result.intersect(b->region); break;
    case RGN_OR: result.unite(b->region); break;
    case RGN_XOR: result.exclusiveOr(b->region); break;
    case RGN_DIFF: result.subtract(b->region); break;
    default: return ERROR;
  }
  d->region = std::move(result);
  return complexity(d->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* r = findRegion(region);
  if (!r) return ERROR;
  r->region.offset(dx, dy);
  return complexity(r->region);
}

int GetRgnBox(HRGN region, RECT* rect) {
  RegionObject* r = findRegion(region);
  if (!r || !rect) return ERROR;
  *rect = r->region.bounds();
  return complexity(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObject* ra = findRegion(a);
  RegionObject* rb = findRegion(b);
  // Comparing rectangle lists is enough, since regions with the same pixels have the same
  // canonical list. Two handles that are not found do not count as equal.
  return ra && rb && ra->region == rb->region ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObject* r = findRegion(region);
  return r && r->region.contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  RegionObject* r = findRegion(region);
  return r && rect && r->region.overlaps(*rect) ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  RegionObject* r = findRegion(region);
  return r ? paintRegion(hdc, r->region, brush, PATCOPY) : FALSE;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  RegionObject* r = findRegion(region);
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  // The DC is looked up here as well as in paintRegion because its selected brush has to be read
  // first.
  return r && dc ? paintRegion(hdc, r->region, dc->state.brush, PATCOPY) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN region) {
  RegionObject* r = findRegion(region);
  // DSTINVERT depends on the destination alone, so no brush is needed.
  return r ? paintRegion(hdc, r->region, 0, DSTINVERT) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  RegionObject* r = findRegion(region);
  if (!r || width < 1 || height < 1) return FALSE;
  // The inside is what stays when the region is moved by up to the frame's
  // thickness in every direction.
  Region inside = r->region;
  for (int dy : {-height, 0, height}) {
    // Each move works on a temporary copy, leaving the region object itself untouched. For columns
    // 0 to 9 and a width of 2, the moved copies cover -2 to 7 and 2 to 11; together with the
    // original they share 2 to 7.
    for (int dx : {-width, 0, width}) inside.intersect(Region(r->region).offset(dx, dy));
  }
  // Taking the inside away leaves the frame, in that example columns 0, 1, 8 and 9. A region too
  // thin to have an inside is painted whole.
  return paintRegion(hdc, Region(r->region).subtract(inside), brush, PATCOPY);
}
