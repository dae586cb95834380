/*
 * Connects a device context to the text painter: its LOGFONT becomes a realized font, and its
 * surface, clip and colours become what the painter takes. DcTextPainter takes the surface and
 * clip once, at construction, then maps logical coordinates through the context on each call. The
 * context must outlive the painter, whose destructor still uses it to report the painted area.
 */
#include "platform/gdi/fonts/dc_text.h"

#include <cstring>

#include "platform/gdi/fonts/font_cache.h"
#include "platform/gdi/screen.h"
#include "platform/text/cp932.h"

namespace gdi::fonts {
namespace {

PixelTarget targetOf(const DeviceContext& dc) {
  // The target points straight into the surface's pixel storage, so that storage must not be
  // reallocated while a painter uses it.
  Surface& s = dc.surface();
  return {s.pixels.data(), s.width, s.height};
}

std::vector<PixelBox> clipOf(const DeviceContext& dc) {
  std::vector<PixelBox> boxes;
  const Region clip = dc.clipOnSurface();
  for (const RECT& r : clip.rects()) boxes.push_back({r.left, r.top, r.right, r.bottom});
  return boxes;
}

}  // namespace

FontRequest requestFor(const LOGFONT& log) {
  FontRequest request;
  request.faceNameUtf8 = text::toUtf8(std::string_view(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE)));
  request.height = log.lfHeight;
  // The width loses its sign, so -8 asks for the same font as 8; the height keeps its sign.
  request.width = log.lfWidth < 0 ? -log.lfWidth : log.lfWidth;
  request.weight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
  request.italic = log.lfItalic != 0;
  request.underline = log.lfUnderline != 0;
  request.strikeOut = log.lfStrikeOut != 0;
  return request;
}

RealizedFont& realizedFont(HFONT font) {
  FontObject* object = findFont(font);
  if (!object) object = findFont(Objects::system().stock(SYSTEM_FONT));
  // A font is realized on first use and kept on its object, so later calls with the same handle
  // skip the font cache.
  if (!object->realized) object->realized = FontCache::system().realize(requestFor(object->log));
  return *static_cast<RealizedFont*>(object->realized.get());
}

RealizedFont& selectedFont(const DeviceContext& dc) { return realizedFont(dc.state.font); }

DcTextPainter::DcTextPainter(DeviceContext& dc) : dc_(dc), painter_(targetOf(dc), clipOf(dc)) {}

DcTextPainter::~DcTextPainter() {
  const PixelBox& t = painter_.touched();
  if (!dc_.isDisplay() || t.empty()) return;
  Screen::system().markDirty(RECT{static_cast<std::int16_t>(t.left), static_cast<std::int16_t>(t.top),
                                  static_cast<std::int16_t>(t.right), static_cast<std::int16_t>(t.bottom)});
}

PixelBox DcTextPainter::onSurface(const RECT& logical) const {
  return {dc_.toSurfaceX(logical.left), dc_.toSurfaceY(logical.top), dc_.toSurfaceX(logical.right),
          dc_.toSurfaceY(logical.bottom)};
}

void DcTextPainter::clipTo(const RECT& logical) { painter_.clipTo(onSurface(logical)); }

void DcTextPainter::fill(const RECT& logical, COLORREF color) {
  painter_.fill(onSurface(logical), dc_.devicePixel(color));
}

TextColours DcTextPainter::colours() const {
  // The background stays nullopt unless the mode is OPAQUE, so bkColor has no effect otherwise.
  TextColours colours{dc_.devicePixel(dc_.state.textColor), std::nullopt};
  if (dc_.state.bkMode == OPAQUE) colours.background = dc_.devicePixel(dc_.state.bkColor);
  return colours;
}

void DcTextPainter::run(RealizedFont& font, const TextRun& run, int x, int top, const TextColours& colours) {
  paintRun(painter_, font, run, dc_.toSurfaceX(x), dc_.toSurfaceY(top), colours);
}

// Takes a finished device pixel, such as colours().foreground, where fill converts a COLORREF
// itself.
void DcTextPainter::underline(const FontMetrics& metrics, int x0, int x1, int top, std::uint32_t pixel) {
  paintUnderline(painter_, metrics, dc_.toSurfaceX(x0), dc_.toSurfaceX(x1), dc_.toSurfaceY(top), pixel);
}

}  // namespace gdi::fonts
