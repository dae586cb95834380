// Selecting, deleting and describing objects.
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_region.h"

using gdi::DeviceContext;
using gdi::Objects;

namespace {

template <class Record>
int copyRecord(const Record& record, int count, void* buffer) {
  // Without a buffer `count` is ignored. Otherwise it is clamped, so a negative count copies
  // nothing and 100 copies the 14 bytes of a BITMAP.
  if (!buffer) return static_cast<int>(sizeof(Record));
  int n = std::clamp(count, 0, static_cast<int>(sizeof(Record)));
  std::memcpy(buffer, &record, static_cast<std::size_t>(n));
  return n;
}

BITMAP describe(const gdi::BitmapObject& b) {
  BITMAP bm;
  bm.bmWidth = static_cast<std::int16_t>(b.pixels.width);
  bm.bmHeight = static_cast<std::int16_t>(b.pixels.height);
  // Rows are rounded up to whole 16-bit words: 10 pixels of 4 bits give (40 + 15) / 16 * 2 = 6
  // bytes.
  bm.bmWidthBytes = static_cast<std::int16_t>((b.pixels.width * b.bitsPixel + 15) / 16 * 2);
  bm.bmPlanes = 1;
  bm.bmBitsPixel = b.bitsPixel;
  return bm;
}

}  // namespace

// Puts the object in the DC's slot for its kind and returns the handle that was there, which
// callers select again to restore the DC. 0 means nothing was changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = gdi::findDC(hdc);
  gdi::GdiObject* o = Objects::system().find(object);
  if (!dc || !o) return 0;
  gdi::DcState& s = dc->state;
  auto swapInto = [object](HGDIOBJ& slot) {
    HGDIOBJ old = slot;
    gdi::selectInto(slot, object);
    return old;
  };
  switch (o->kind) {
    case gdi::ObjectKind::Pen: return swapInto(s.pen);
    case gdi::ObjectKind::Brush: return swapInto(s.brush);
    case gdi::ObjectKind::Font: return swapInto(s.font);
    case gdi::ObjectKind::Bitmap:
      // Only memory DCs hold bitmaps, and a bitmap sits in one DC at a time.
      if (dc->isDisplay()) return 0;
      // Selecting the bitmap this DC already holds is allowed although its count is above zero.
      // Stock bitmaps are exempt because many DCs share the default one.
      if (object != s.bitmap && !o->stock && o->selections > 0) return 0;
      return swapInto(s.bitmap);
    // A region has no slot to swap: the result is SelectClipRgn's code, not an old handle.
    case gdi::ObjectKind::Region: return static_cast<HGDIOBJ>(SelectClipRgn(hdc, object));
    default: return 0;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  gdi::GdiObject* o = Objects::system().find(object);
  // DCs and icons are turned down here, leaving them to DeleteDC and DestroyIcon; destroy then
  // refuses stock and selected objects.
  if (!o || o->kind == gdi::ObjectKind::DC || o->kind == gdi::ObjectKind::Icon) return FALSE;
  return Objects::system().destroy(object) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int count, void* buffer) {
  gdi::GdiObject* o = Objects::system().find(object);
  if (!o) return 0;
  switch (o->kind) {
    case gdi::ObjectKind::Pen: return copyRecord(static_cast<gdi::PenObject*>(o)->log, count, buffer);
    case gdi::ObjectKind::Brush: return copyRecord(static_cast<gdi::BrushObject*>(o)->log, count, buffer);
    case gdi::ObjectKind::Font: return copyRecord(static_cast<gdi::FontObject*>(o)->log, count, buffer);
    case gdi::ObjectKind::Bitmap: return copyRecord(describe(*static_cast<gdi::BitmapObject*>(o)), count, buffer);
    // Regions, icons and DCs have no record, so they give 0 just like a dead handle.
    default: return 0;
  }
}

HGDIOBJ GetStockObject(int id) { return Objects::system().stock(id); }
