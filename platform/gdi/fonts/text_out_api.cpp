/*
 * Draws CP932 text into a device context and keeps its alignment setting. ExtTextOut decodes the
 * bytes, lays them out with the selected font, turns the reference point into the cell's top-left
 * corner and paints there; TextOut is the same call without rectangle, options or advances.
 * Alignment and pen live in the DC's state and carry over to later calls.
 */
#include "platform/gdi/dc.h"
#include "platform/gdi/fonts/dc_text.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/fonts/text_chars.h"

UINT SetTextAlign(HDC hdc, UINT align) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  const UINT old = dc->state.textAlign;
  dc->state.textAlign = align;
  return old;
}

UINT GetTextAlign(HDC hdc) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  return dc ? dc->state.textAlign : 0;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return FALSE;
  gdi::fonts::RealizedFont& font = gdi::fonts::selectedFont(*dc);
  const auto chars = gdi::fonts::decodeCp932(text ? std::string_view(text, count) : std::string_view());
  gdi::fonts::RunOptions runOptions;
  // One entry per byte, not per character, so dx must hold count entries.
  if (dx) runOptions.byteAdvances = std::span<const int>(dx, count);
  const gdi::fonts::TextRun run = gdi::fonts::layoutRun(font, chars, runOptions);
  const gdi::fonts::FontMetrics& m = font.metrics();

  const UINT align = dc->state.textAlign;
  if (align & TA_UPDATECP) {
    x = dc->state.penPos.x;
    y = dc->state.penPos.y;
  }
  int left = x;
  // TA_CENTER contains the bit of TA_RIGHT, so the masked value is compared as a whole.
  // TA_BASELINE and TA_BOTTOM relate in the same way.
  switch (align & TA_CENTER) {
    case TA_RIGHT: left = x - run.width; break;
    case TA_CENTER: left = x - run.width / 2; break;
    default: break;
  }
  int top = y;
  switch (align & TA_BASELINE) {
    case TA_BOTTOM: top = y - m.height; break;
    case TA_BASELINE: top = y - m.ascent; break;
    default: break;
  }

  {
    gdi::fonts::DcTextPainter painter(*dc);
    if (rect && (options & ETO_OPAQUE)) painter.fill(*rect, dc->state.bkColor);
    if (rect && (options & ETO_CLIPPED)) painter.clipTo(*rect);
    painter.run(font, run, left, top, painter.colours());
  }

  if (align & TA_UPDATECP) {
    // Moves from the reference point x, not from the shifted left edge; centred text leaves the
    // pen where it was.
    if ((align & TA_CENTER) == TA_LEFT) dc->state.penPos.x = static_cast<std::int16_t>(x + run.width);
    if ((align & TA_CENTER) == TA_RIGHT) dc->state.penPos.x = static_cast<std::int16_t>(x - run.width);
  }
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
  // A negative count becomes 0 instead of a huge unsigned length.
  return ExtTextOut(hdc, x, y, 0, nullptr, text, count > 0 ? static_cast<UINT>(count) : 0, nullptr);
}
