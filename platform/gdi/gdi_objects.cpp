/*
 * Keeps the drawing objects in one handle table, and creates the stock ones that programs may use
 * but not delete. The first call of Objects::system() builds the table, fills in the stock objects
 * and registers a gauge with the kernel, which works out heap use from the table whenever it is
 * asked. Objects made later enter through add and leave through destroy, which turns down those
 * still selected into a DC. reset repeats the constructor's steps on an empty table.
 */
#include "platform/gdi/gdi_objects.h"

#include <cstring>

#include "platform/gdi/palette.h"
#include "platform/kernel/system_info.h"

namespace gdi {

namespace {

std::unique_ptr<GdiObject> stockBrush(COLORREF color, UINT style = BS_SOLID) {
  LOGBRUSH log;
  log.lbStyle = style;
  log.lbColor = color;
  return std::make_unique<BrushObject>(log);
}

std::unique_ptr<GdiObject> stockPen(COLORREF color, UINT style = PS_SOLID) {
  LOGPEN log;
  log.lopnStyle = style;
  log.lopnWidth.x = 1;
  log.lopnColor = color;
  return std::make_unique<PenObject>(log);
}

// The system's fonts are the Japanese 16-pixel faces; the renderer picks the
// glyphs from the face name and pitch.
std::unique_ptr<GdiObject> stockFont(const char* face, BYTE pitchAndFamily) {
  LOGFONT log;
  log.lfHeight = 16;
  log.lfWeight = FW_NORMAL;
  log.lfCharSet = SHIFTJIS_CHARSET;
  log.lfPitchAndFamily = pitchAndFamily;
  // At most 31 characters are copied, so the last byte keeps the zero that LOGFONT's initialiser
  // put there and the name stays terminated.
  std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return std::make_unique<FontObject>(log);
}

// Heap bytes of one object: a header plus what it keeps with it.
std::size_t heapCost(const GdiObject& o) {
  switch (o.kind) {
    case ObjectKind::Pen:
    case ObjectKind::Brush: return 32;
    case ObjectKind::Font: return 64;
    case ObjectKind::Bitmap:
    case ObjectKind::Icon: return 48;
    // A region grows with its rectangles: three of them cost 28 + 8 * 3 = 52 bytes. Bitmaps and
    // icons cost the same whatever their size, as their pixels are not counted.
    case ObjectKind::Region: return 28 + 8 * static_cast<const RegionObject&>(o).region.rects().size();
    case ObjectKind::DC: return 320;
  }
  return 32;
}

}  // namespace

Objects& Objects::system() {
  static Objects objects;
  return objects;
}

Objects::Objects() {
  makeStock();
  reportToKernel();
}

void Objects::reset() {
  // Replacing the table invalidates every handle given out before. stockCount_ has to go back to 0
  // too, because makeStock adds to it and liveCount subtracts it.
  table_ = base::HandleTable<GdiObject>();
  stock_.fill(0);
  defaultBitmap_ = 0;
  stockCount_ = 0;
  makeStock();
  reportToKernel();
}

void Objects::reportToKernel() {
  kernel::SystemInfo::system().setResourceGauge(GFSR_GDIRESOURCES, [this] {
    return kernel::ResourceUse{heapBytesUsed(), kHeapBytes};
  });
}

std::size_t Objects::heapBytesUsed() const {
  std::size_t used = 0;
  // Stock objects are counted as well, so the figure is above zero from the start.
  table_.forEach([&used](std::uint16_t, const GdiObject& o) { used += heapCost(o); });
  return used;
}

void Objects::makeStock() {
  auto put = [this](int id, std::unique_ptr<GdiObject> object) {
    object->stock = true;
    stock_[id] = table_.add(std::move(object));
    ++stockCount_;
  };
  put(WHITE_BRUSH, stockBrush(color::White));
  put(LTGRAY_BRUSH, stockBrush(color::LightGray));
  put(GRAY_BRUSH, stockBrush(color::DarkGray));
  put(DKGRAY_BRUSH, stockBrush(RGB(0x40, 0x40, 0x40)));
  put(BLACK_BRUSH, stockBrush(color::Black));
  put(NULL_BRUSH, stockBrush(0, BS_NULL));
  put(WHITE_PEN, stockPen(color::White));
  put(BLACK_PEN, stockPen(color::Black));
  put(NULL_PEN, stockPen(0, PS_NULL));
  put(OEM_FIXED_FONT, stockFont("System", FIXED_PITCH | FF_MODERN));
  put(ANSI_FIXED_FONT, stockFont("System", FIXED_PITCH | FF_MODERN));
  put(ANSI_VAR_FONT, stockFont("System", VARIABLE_PITCH | FF_SWISS));
  put(SYSTEM_FONT, stockFont("System", VARIABLE_PITCH | FF_SWISS));
  put(DEVICE_DEFAULT_FONT, stockFont("System", VARIABLE_PITCH | FF_SWISS));
  put(SYSTEM_FIXED_FONT, stockFont("System", FIXED_PITCH | FF_MODERN));
  // Has no stock id, so it is reachable only through defaultBitmap(), but it counts as stock for
  // liveCount and destroy.
  auto defaultBitmap = std::make_unique<BitmapObject>(1, 1, true, 1);
  defaultBitmap->stock = true;
  defaultBitmap_ = table_.add(std::move(defaultBitmap));
  ++stockCount_;
}

HGDIOBJ Objects::add(std::unique_ptr<GdiObject> object) { return table_.add(std::move(object)); }

bool Objects::destroy(HGDIOBJ h) {
  GdiObject* o = table_.find(h);
  // A selected object is refused, not queued: the caller must deselect it and call again.
  if (!o || o->stock || o->selections > 0) return false;
  table_.remove(h);
  return true;
}

HGDIOBJ Objects::stock(int id) const {
  // Ids 9 and 15 are in range but never filled, so they give 0 as well.
  if (id < 0 || id >= static_cast<int>(stock_.size())) return 0;
  return stock_[id];
}

FontObject* findFont(HFONT font) { return Objects::system().find<FontObject>(font); }

const LOGFONT* fontLog(HFONT font) {
  FontObject* f = findFont(font);
  return f ? &f->log : nullptr;
}

}  // namespace gdi
