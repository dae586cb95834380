// One line of text placed glyph by glyph, and its painting.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/fonts/text_chars.h"
#include "platform/gdi/fonts/text_painter.h"

namespace gdi::fonts {

struct PlacedChar {
  char32_t code = 0;
  int x = 0;  // from the start of the run
  int advance = 0;
};

struct TextRun {
  std::vector<PlacedChar> chars;
  int width = 0;
};

struct RunOptions {
  int tabWidth = 0;  // distance between tab stops; 0: a tab is an invisible control character
  // Advances given by the caller, one per byte: a double-byte character
  // advances by the sum of its two entries.
  std::span<const int> byteAdvances;
};

TextRun layoutRun(RealizedFont& font, std::span<const TextChar> chars, const RunOptions& options = {});

// Width in pixels of a run of CP932 text, as measured for extents.
int runWidth(RealizedFont& font, std::span<const TextChar> chars);

struct TextColours {
  std::uint32_t foreground = 0;
  std::optional<std::uint32_t> background;  // set: the text cell is filled first
};

// Paints `run` with the top-left corner of its cell at (x, top), then the
// font's underline and strike-out across it.
void paintRun(TextPainter& painter, RealizedFont& font, const TextRun& run, int x, int top, const TextColours& colours);

// An underline from x0 to x1 in the font's underline rows.
void paintUnderline(TextPainter& painter, const FontMetrics& metrics, int x0, int x1, int top, std::uint32_t pixel);

}  // namespace gdi::fonts
