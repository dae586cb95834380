/*
 * Lays text out into lines with the selected font, then either measures them into the caller's
 * rectangle or paints them from top to bottom. Both paths share one layout and line height, so a
 * measured height agrees with a painted one for the same text, width and flags.
 */
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/fonts/dc_text.h"
#include "platform/gdi/fonts/draw_text_layout.h"
#include "platform/gdi/fonts/gdi_text.h"

namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t clamped16(int v) { return static_cast<std::int16_t>(std::clamp(v, -0x8000, 0x7FFF)); }

}  // namespace

int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc || !rect) return 0;
  // A negative count means the text ends at its NUL; null text is laid out as an empty string.
  const std::string_view s = !text       ? std::string_view()
                             : count < 0 ? std::string_view(text)
                                         : std::string_view(text, count);
  gdi::fonts::RealizedFont& font = gdi::fonts::selectedFont(*dc);
  const gdi::fonts::FontMetrics& m = font.metrics();

  gdi::fonts::DrawTextOptions options;
  options.singleLine = (format & DT_SINGLELINE) != 0;
  options.wordBreak = (format & DT_WORDBREAK) != 0;
  options.expandTabs = (format & DT_EXPANDTABS) != 0;
  options.prefixes = (format & DT_NOPREFIX) == 0;
  options.width = rect->right - rect->left;
  const auto lines = gdi::fonts::layoutDrawText(font, s, options);

  const int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  // Measuring returns before a painter exists, so nothing is drawn. Left and top stay put while
  // right and bottom move to fit the text.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.run.width);
    rect->right = clamped16(rect->left + widest);
    rect->bottom = clamped16(rect->top + textHeight);
    return textHeight;
  }

  int top = rect->top;
  if (options.singleLine && (format & DT_VCENTER)) top = (rect->top + rect->bottom - lineHeight) / 2;
  // Tested after DT_VCENTER, so DT_BOTTOM wins when both are set.
  if (options.singleLine && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;

  gdi::fonts::DcTextPainter painter(*dc);
  if (!(format & DT_NOCLIP)) painter.clipTo(*rect);
  const gdi::fonts::TextColours colours = painter.colours();
  for (const auto& line : lines) {
    int x = rect->left;
    // A run wider than the rectangle overhangs both sides equally: left 10, right 30 and width 60
    // give x = -10. DT_CENTER wins over DT_RIGHT.
    if (format & DT_CENTER) x = (rect->left + rect->right - line.run.width) / 2;
    else if (format & DT_RIGHT) x = rect->right - line.run.width;
    painter.run(font, line.run, x, top, colours);
    for (const auto& [from, to] : line.accessKeys) painter.underline(m, x + from, x + to, top, colours.foreground);
    top += lineHeight;
  }
  return textHeight;
}
