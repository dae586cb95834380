// Device-context calls: creation, saved states, clipping, colours and modes.
#include <cstdlib>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/screen.h"

using gdi::DeviceContext;
using gdi::Region;

namespace {

int complexity(const Region& r) {
  if (r.empty()) return NULLREGION;
  return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Everything a 16-bit coordinate can address.
Region everywhere() { return Region(-32768, -32768, 32767, 32767); }

// Clip complexity as GetClipBox and the clip calls report it.
int clipComplexity(const DeviceContext& dc) { return complexity(dc.clipOnSurface()); }

// A saved handle may be dead or name an object of another kind by now, so both are checked before
// it is selected. Going through selectInto keeps the selection counts right.
void restoreSlot(HGDIOBJ& slot, HGDIOBJ saved, gdi::ObjectKind kind, HGDIOBJ fallback) {
  gdi::GdiObject* o = gdi::Objects::system().find(saved);
  gdi::selectInto(slot, o && o->kind == kind ? saved : fallback);
}

// The plain setters return the old value, or 0 for a bad DC.
template <class T>
T swapField(HDC hdc, T gdi::DcState::*field, T value) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  T old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

template <class T>
T readField(HDC hdc, T gdi::DcState::*field) {
  DeviceContext* dc = gdi::findDC(hdc);
  // For the colours, 0 is also plain black, so the result alone does not tell a bad DC from a
  // black one.
  return dc ? dc->state.*field : 0;
}

}  // namespace

// The handle is only checked: the new DC is the same for any live DC and for 0.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc != 0 && !gdi::findDC(hdc)) return 0;
  return gdi::openMemoryDC();
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = gdi::findDC(hdc);
  // Display DCs are refused here; closeDC is the call that ends them.
  if (!dc || dc->isDisplay()) return FALSE;
  gdi::closeDC(hdc);
  return TRUE;
}

int SaveDC(HDC hdc) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  // The copy takes no selection counts, so a saved object can lose its last count while it waits
  // here; RestoreDC allows for that. The first save returns level 1.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // A negative level counts back from the newest: with 3 states saved, -1 gives 3 + 1 - 1 = 3 and
  // -3 gives 1. Zero stays 0 and fails the range check.
  int level = savedDC < 0 ? depth + 1 + savedDC : savedDC;
  if (level < 1 || level > depth) return FALSE;
  // Copied out first, because the resize drops this level along with those above it.
  gdi::DcState wanted = dc->saved[level - 1];
  dc->saved.resize(level - 1);
  // The saved objects may have been deleted since; fall back to the defaults.
  gdi::Objects& objects = gdi::Objects::system();
  gdi::DcState& s = dc->state;
  restoreSlot(s.pen, wanted.pen, gdi::ObjectKind::Pen, objects.stock(BLACK_PEN));
  restoreSlot(s.brush, wanted.brush, gdi::ObjectKind::Brush, objects.stock(WHITE_BRUSH));
  restoreSlot(s.font, wanted.font, gdi::ObjectKind::Font, objects.stock(SYSTEM_FONT));
  if (!dc->isDisplay()) restoreSlot(s.bitmap, wanted.bitmap, gdi::ObjectKind::Bitmap, objects.defaultBitmap());
  // The slots of s now hold checked and counted handles. They are copied into the wanted state
  // before it replaces s as a whole, or the assignment would bring back dead handles and upset the
  // counts.
  wanted.pen = s.pen;
  wanted.brush = s.brush;
  wanted.font = s.font;
  wanted.bitmap = s.bitmap;
  s = wanted;
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!gdi::findDC(hdc)) return 0;
  const gdi::Screen& screen = gdi::Screen::system();
  switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres at 96 pixels per inch: 25.4 / 96 is 254 / 960, so 640 pixels give 169.
    case HORZSIZE: return screen.width() * 254 / 960;
    case VERTSIZE: return screen.height() * 254 / 960;
    case HORZRES: return screen.width();
    case VERTRES: return screen.height();
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT;
    case ASPECTX:
    case ASPECTY: return 10;
    // The diagonal of a 10 x 10 pixel, about 14.1, rounded down.
    case ASPECTXY: return 14;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    default: return 0;
  }
}

int GetClipBox(HDC hdc, RECT* rect) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc || !rect) return ERROR;
  // The clip is in surface coordinates, so the origin is subtracted below to give logical ones. An
  // empty clip yields a zero rectangle.
  Region clip = dc->clipOnSurface();
  RECT b = clip.bounds();
  *rect = clip.empty() ? RECT{}
                       : gdi::clampedRect(b.left - dc->origin.x, b.top - dc->origin.y, b.right - dc->origin.x,
                                          b.bottom - dc->origin.y);
  return complexity(clip);
}

int SelectClipRgn(HDC hdc, HRGN region) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return ERROR;
  if (region == 0) {
    // Only the application's clip goes; a display DC stays limited to its visible region.
    dc->state.clip.reset();
    return clipComplexity(*dc);
  }
  auto* r = gdi::Objects::system().find<gdi::RegionObject>(region);
  if (!r) return ERROR;
  // The DC keeps the region itself and not its handle, so deleting the handle later leaves the
  // clip in place.
  dc->state.clip = r->region;
  return clipComplexity(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return ERROR;
  // Without a clip the start is the full coordinate range and not the current visible region, so
  // the result still holds after setDisplayDC moves the window or changes what it shows.
  Region clip = dc->state.clip.value_or(everywhere());
  dc->state.clip = clip.intersect(Region(left, top, right, bottom));
  return clipComplexity(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return ERROR;
  // Subtracting needs an area to cut from, so a DC without a clip starts with the full range here
  // too.
  Region clip = dc->state.clip.value_or(everywhere());
  dc->state.clip = clip.subtract(Region(left, top, right, bottom));
  return clipComplexity(*dc);
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = gdi::findDC(hdc);
  return dc && dc->clipOnSurface().contains(dc->toSurfaceX(x), dc->toSurfaceY(y)) ? TRUE : FALSE;
}

COLORREF SetBkColor(HDC hdc, COLORREF c) { return swapField(hdc, &gdi::DcState::bkColor, c); }
COLORREF GetBkColor(HDC hdc) { return readField(hdc, &gdi::DcState::bkColor); }
COLORREF SetTextColor(HDC hdc, COLORREF c) { return swapField(hdc, &gdi::DcState::textColor, c); }
COLORREF GetTextColor(HDC hdc) { return readField(hdc, &gdi::DcState::textColor); }
int SetStretchBltMode(HDC hdc, int mode) { return swapField(hdc, &gdi::DcState::stretchMode, mode); }
int GetStretchBltMode(HDC hdc) { return readField(hdc, &gdi::DcState::stretchMode); }

int SetBkMode(HDC hdc, int mode) {
  // An unknown mode leaves the DC unchanged; 0 is not a valid mode, so it can signal the failure.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return swapField(hdc, &gdi::DcState::bkMode, mode);
}
int GetBkMode(HDC hdc) { return readField(hdc, &gdi::DcState::bkMode); }

int SetROP2(HDC hdc, int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return swapField(hdc, &gdi::DcState::rop2, mode);
}
int GetROP2(HDC hdc) { return readField(hdc, &gdi::DcState::rop2); }

DWORD SetBrushOrg(HDC hdc, int x, int y) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  POINT old = dc->state.brushOrg;
  // Only the low 16 bits count: 40000 is stored as -25536.
  dc->state.brushOrg = POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

DWORD GetDCOrg(HDC hdc) {
  DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  // x goes in the low word and y in the high word. The WORD casts keep a negative x from spilling
  // into y: -1 becomes 0xFFFF.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc->origin.x), static_cast<WORD>(dc->origin.y)));
}
