/*
 * Opens, moves and closes device contexts, counts the selections of the objects they use, and
 * turns logical rectangles into clipped pieces of a surface. The default objects are retained when
 * a DC opens, selectInto moves the counts as objects change, and closeDC gives them back. Drawing
 * goes through paint(), which cuts the rectangle with clipOnSurface() and hands over the pieces
 * left.
 */
#include "platform/gdi/dc.h"

#include <algorithm>

#include "platform/gdi/screen.h"

namespace gdi {

namespace {

void retain(HGDIOBJ h) {
  if (GdiObject* o = Objects::system().find(h)) ++o->selections;
}

void release(HGDIOBJ h) {
  if (GdiObject* o = Objects::system().find(h); o && o->selections > 0) --o->selections;
}

HDC openDC(DeviceContext::Target target, POINT origin, const Region& visible) {
  Objects& objects = Objects::system();
  auto dc = std::make_unique<DeviceContext>(target, origin, visible);
  dc->state.pen = objects.stock(BLACK_PEN);
  dc->state.brush = objects.stock(WHITE_BRUSH);
  dc->state.font = objects.stock(SYSTEM_FONT);
  if (target == DeviceContext::Target::Memory) dc->state.bitmap = objects.defaultBitmap();
  const DcState& s = dc->state;
  for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap}) retain(h);
  return objects.add(std::move(dc));
}

}  // namespace

DeviceContext::DeviceContext(Target t, POINT o, Region v)
    : GdiObject(Kind), target(t), origin(o), visible(std::move(v)) {}

// The bitmap is looked up by handle on each call; when it is no longer live, the default bitmap
// stands in.
Surface& DeviceContext::surface() const {
  if (isDisplay()) return Screen::system().surface();
  BitmapObject* bitmap = Objects::system().find<BitmapObject>(state.bitmap);
  if (!bitmap) bitmap = Objects::system().find<BitmapObject>(Objects::system().defaultBitmap());
  return bitmap->pixels;
}

bool DeviceContext::monochrome() const {
  if (isDisplay()) return false;
  BitmapObject* bitmap = Objects::system().find<BitmapObject>(state.bitmap);
  // A missing bitmap counts as monochrome, to match the default bitmap surface() falls back to.
  return !bitmap || bitmap->monochrome;
}

Region DeviceContext::clipOnSurface() const {
  Region clip(surface().bounds());
  if (isDisplay()) clip.intersect(visible);
  // The visible region is already in screen coordinates, but this clip is relative to the origin:
  // with origin (100, 50), its point (0, 0) lands on (100, 50).
  if (state.clip) clip.intersect(Region(*state.clip).offset(origin.x, origin.y));
  return clip;
}

std::uint32_t DeviceContext::devicePixel(COLORREF c) const {
  std::uint32_t p = toPixel(c & 0x00FFFFFF);
  return monochrome() ? toMonochrome(p) : p;
}

void DeviceContext::paint(const RECT& logical, const std::function<void(Surface&, const RECT&)>& draw) {
  Region target(toSurfaceX(logical.left), toSurfaceY(logical.top), toSurfaceX(logical.right),
                toSurfaceY(logical.bottom));
  target.intersect(clipOnSurface());
  Surface& s = surface();
  for (const RECT& piece : target.rects()) {
    draw(s, piece);
    if (isDisplay()) Screen::system().markDirty(piece);
  }
}

DeviceContext* findDC(HDC hdc) { return Objects::system().find<DeviceContext>(hdc); }

HDC openDisplayDC(POINT originOnScreen, const Region& clipOnScreen) {
  return openDC(DeviceContext::Target::Display, originOnScreen, clipOnScreen);
}

HDC openMemoryDC() { return openDC(DeviceContext::Target::Memory, POINT{}, Region()); }

void setDisplayDC(HDC hdc, POINT originOnScreen, const Region& clipOnScreen) {
  DeviceContext* dc = findDC(hdc);
  if (!dc || !dc->isDisplay()) return;
  dc->origin = originOnScreen;
  dc->visible = clipOnScreen;
}

void closeDC(HDC hdc) {
  DeviceContext* dc = findDC(hdc);
  if (!dc) return;
  const DcState& s = dc->state;
  // Saved states hold no counts of their own, so only the current objects are released. This must
  // come before destroy(), as s lies inside the DC.
  for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap}) release(h);
  Objects::system().destroy(hdc);
}

void selectInto(HGDIOBJ& slot, HGDIOBJ object) {
  // Retaining first keeps the count from touching zero when the object is already in the slot.
  retain(object);
  release(slot);
  slot = object;
}

}  // namespace gdi
