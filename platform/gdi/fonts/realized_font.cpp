/*
 * Turns a font request into a sized face, its metrics and monochrome glyphs. The constructor
 * matches a face, decides which styles must be synthesized, sets the pixel size and derives the
 * metrics from the face's design units. Glyphs are rendered on first use and kept, with the Gothic
 * face standing in for characters the matched face lacks. The constructor itself asks for glyph
 * advances, so the style flags and pixel size must be settled before that.
 */
#include "platform/gdi/fonts/realized_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace gdi::fonts {
namespace {

constexpr int kBoldWeight = 600;
// Beyond any screen's needs; bounds what one glyph bitmap may take.
constexpr int kMaxPixels = 512;

// Rounds to the nearest pixel, working in double so the product cannot overflow: 880 units of a
// 1000-unit em at 16 pixels are 14.08, so 14. Callers also pass other divisors than the em, such
// as the ascender-to-descender span.
int scaled(long units, int pixels, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(units) * pixels / unitsPerEm));
}

bool isControl(char32_t code) { return code < 0x20 || code == 0x7F; }

// Em size in pixels for a LOGFONT height: a positive height is the cell
// (ascender to descender), a negative one the em itself.
int emPixels(FT_Face face, int height) {
  if (height < 0) return std::min(-height, kMaxPixels);
  const int cell = height == 0 ? kDefaultCellHeight : height;
  // The descender is negative below the baseline, so this adds the two parts. With 1160 and -288
  // the span is 1448, and a cell of 18 in a 1000-unit em gives 12.43, so an em of 12.
  const int span = face->ascender - face->descender;
  if (span <= 0) return std::min(cell, kMaxPixels);
  return std::clamp(scaled(cell, face->units_per_EM, span), 1, kMaxPixels);
}

}  // namespace

RealizedFont::RealizedFont(const FontRequest& request)
    : request_(request),
      match_(matchFamily(familyForFaceName(request.faceNameUtf8), request.weight >= kBoldWeight, request.italic)),
      face_(match_.file, match_.index) {
  FT_Face face = face_.get();
  const int upem = face->units_per_EM;
  // Styles are synthesized just where the matched file lacks them; otherwise a bold file would be
  // thickened twice.
  embolden_ = request.weight >= kBoldWeight && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  slant_ = request.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  pixelHeight_ = emPixels(face, request.height);
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const long averageUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
  const int naturalAverage = std::max(1, scaled(averageUnits, pixelHeight_, upem));
  // Stretches the horizontal size by requested over natural average width: at 16 pixels with a
  // natural average of 8, a width of 4 gives 8, half as wide at the same height.
  pixelWidth_ = request.width > 0 ? std::clamp(scaled(request.width, pixelHeight_, naturalAverage), 1, kMaxPixels)
                                  : pixelHeight_;
  FT_Set_Pixel_Sizes(face, pixelWidth_, pixelHeight_);

  const int bolden = embolden_ ? 1 : 0;
  FontMetrics& m = metrics_;
  // A positive request height is the cell itself; the cell splits at the baseline as the face's does.
  const int span = std::max(1, face->ascender - face->descender);
  // Taking the requested cell directly avoids a second rounding: the em of 12 found for a cell of
  // 18 would scale back to 17.
  m.height = request.height > 0 ? std::min(request.height, kMaxPixels) : scaled(span, pixelHeight_, upem);
  m.ascent = scaled(face->ascender, m.height, span);
  // The remainder, not a separate rounding, so ascent and descent always add up to the height.
  m.descent = m.height - m.ascent;
  m.internalLeading = std::max(0, m.height - pixelHeight_);
  m.externalLeading = std::max(0, scaled(face->height - (face->ascender - face->descender), pixelHeight_, upem));
  m.aveCharWidth = (request.width > 0 ? request.width : naturalAverage) + bolden;
  m.maxCharWidth = scaled(face->max_advance_width, pixelWidth_, upem) + bolden;
  m.weight = request.weight;
  m.italic = request.italic;
  m.underline = request.underline;
  m.strikeOut = request.strikeOut;
  m.charSet = FT_Get_Char_Index(face, U'\u3042') != 0 ? 128 : 0;
  // Renders and caches both glyphs at the size set above; a narrow and a wide letter advance alike
  // in a fixed-pitch face.
  m.fixedPitch = advance(U'i') == advance(U'W');
  m.serif = match_.family.find("Mincho") != std::string::npos || match_.family.find("Serif") != std::string::npos;

  m.underlineThickness = std::max(1, scaled(face->underline_thickness, pixelHeight_, upem));
  // FreeType gives the underline's centre, negative below the baseline; half the thickness leads
  // back to its top row.
  const int underlineBelow = std::max(0,
                                      scaled(-face->underline_position, pixelHeight_, upem) - m.underlineThickness / 2);
  // Keeps the line inside the cell: with ascent 13, offset 3 and thickness 1 in 16 rows, row 15 is
  // used instead of 16.
  m.underlineTop = std::min(m.ascent + underlineBelow, m.height - m.underlineThickness);
  const bool strikeOutKnown = os2 && os2->yStrikeoutPosition > 0 && os2->yStrikeoutSize > 0;
  // Without usable OS/2 values the line sits a third of the ascender above the baseline.
  const long strikeUnits = strikeOutKnown ? os2->yStrikeoutPosition : face->ascender / 3;
  const long strikeThickness = strikeOutKnown ? os2->yStrikeoutSize : face->underline_thickness;
  m.strikeOutThickness = std::max(1, scaled(strikeThickness, pixelHeight_, upem));
  m.strikeOutTop = m.ascent - scaled(strikeUnits, pixelHeight_, upem);
}

const Glyph& RealizedFont::glyph(char32_t code) {
  if (auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
  Glyph made;
  if (!isControl(code)) {
    unsigned index = 0;
    FT_Face face = faceFor(code, index);
    made = render(face, index);
  }
  // References into the map survive later insertions. Empty glyphs, from control characters or
  // failed loads, are kept too and not tried again.
  return glyphs_.emplace(code, std::move(made)).first->second;
}

FT_Face RealizedFont::faceFor(char32_t code, unsigned& index) {
  index = FT_Get_Char_Index(face_.get(), code);
  if (index != 0 || match_.family == gothicFamily()) return face_.get();
  // The fallback is opened on first need, at the same pixel size so its glyphs fit the line. If it
  // lacks the character too, index 0 of the main face draws that face's missing-glyph shape.
  if (!fallback_) {
    FaceMatch gothic = matchFamily(gothicFamily(), false, false);
    fallback_ = std::make_unique<FreeTypeFace>(gothic.file, gothic.index);
    FT_Set_Pixel_Sizes(fallback_->get(), pixelWidth_, pixelHeight_);
  }
  FT_UInt fallbackIndex = FT_Get_Char_Index(fallback_->get(), code);
  if (fallbackIndex == 0) return face_.get();
  index = fallbackIndex;
  return fallback_->get();
}

Glyph RealizedFont::render(FT_Face face, unsigned index) const {
  Glyph out;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return out;
  FT_GlyphSlot slot = face->glyph;
  // Slanting works on the outline, so it has to come before rendering to a bitmap.
  if (slant_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  // Advances are in 64ths of a pixel; adding 32 rounds: 480, or 7.5 pixels, becomes 8.
  out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return out;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int bolden = embolden_ ? 1 : 0;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  // A glyph without columns, such as a blank, stays empty, though its advance still grows with the
  // others.
  out.width = static_cast<int>(bitmap.width) + (bitmap.width > 0 ? bolden : 0);
  out.height = static_cast<int>(bitmap.rows);
  out.advance += bolden;
  out.ink.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      // Monochrome rows hold eight pixels a byte, leftmost in the high bit: x = 10 is byte 1, mask
      // 0x20.
      const bool set = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] >= 128;
      if (!set) continue;
      // Emboldening overstrikes the glyph one pixel to the right.
      for (int dx = 0; dx <= bolden; ++dx) out.ink[static_cast<std::size_t>(y) * out.width + x + dx] = 1;
    }
  }
  return out;
}

}  // namespace gdi::fonts
