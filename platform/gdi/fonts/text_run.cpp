/*
 * Turns decoded characters into positioned ones and draws them. layoutRun walks the characters
 * with a running x; paintRun uses the stored positions, so it follows whatever advances the layout
 * chose and asks the font only for glyphs and metrics.
 */
#include "platform/gdi/fonts/text_run.h"

namespace gdi::fonts {

TextRun layoutRun(RealizedFont& font, std::span<const TextChar> chars, const RunOptions& options) {
  TextRun run;
  int x = 0;
  for (const TextChar& c : chars) {
    int advance = 0;
    if (!options.byteAdvances.empty()) {
      for (std::size_t b = 0; b < c.length; ++b) {
        // Counted from the first character, so chars may be a slice from the middle of a longer
        // text.
        const std::size_t at = c.offset - chars.front().offset + b;
        if (at < options.byteAdvances.size()) advance += options.byteAdvances[at];
      }
    } else if (c.code == U'\t' && options.tabWidth > 0) {
      // Moves to the next stop strictly after x: with tabWidth 32, x = 40 advances 24 and x = 32 a
      // full 32.
      advance = (x / options.tabWidth + 1) * options.tabWidth - x;
    } else {
      advance = font.advance(c.code);
    }
    run.chars.push_back({c.code, x, advance});
    x += advance;
  }
  run.width = x;
  return run;
}

// Tabs and caller-given advances get no special treatment here, so the result can differ from
// layoutRun's width.
int runWidth(RealizedFont& font, std::span<const TextChar> chars) {
  int width = 0;
  for (const TextChar& c : chars) width += font.advance(c.code);
  return width;
}

void paintUnderline(TextPainter& painter, const FontMetrics& metrics, int x0, int x1, int top, std::uint32_t pixel) {
  const int y = top + metrics.underlineTop;
  painter.fill({x0, y, x1, y + metrics.underlineThickness}, pixel);
}

void paintRun(TextPainter& painter, RealizedFont& font, const TextRun& run, int x, int top,
              const TextColours& colours) {
  const FontMetrics& m = font.metrics();
  // Filled before the glyphs, which it would otherwise cover.
  if (colours.background) painter.fill({x, top, x + run.width, top + m.height}, *colours.background);
  const int baseline = top + m.ascent;
  for (const PlacedChar& c : run.chars) {
    painter.glyph(font.glyph(c.code), x + c.x, baseline, colours.foreground);
  }
  if (m.underline) paintUnderline(painter, m, x, x + run.width, top, colours.foreground);
  if (m.strikeOut) {
    const int y = top + m.strikeOutTop;
    painter.fill({x, y, x + run.width, y + m.strikeOutThickness}, colours.foreground);
  }
}

}  // namespace gdi::fonts
