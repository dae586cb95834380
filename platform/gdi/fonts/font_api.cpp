/*
 * Implements the font creation and text measuring calls on top of the font objects and realized
 * fonts. Creating a font only stores its LOGFONT under a handle; the face is matched later, when a
 * call first needs the selected font's metrics or widths. Results are narrowed to the 16-bit
 * fields of the API structures, and an unknown device context yields FALSE or 0.
 */
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/fonts/dc_text.h"
#include "platform/gdi/fonts/font_points.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/fonts/text_chars.h"
#include "platform/text/cp932.h"

using gdi::fonts::FontMetrics;
using gdi::fonts::RealizedFont;

namespace {

// Null text or a count of zero or less gives an empty view; unlike in DrawText, a negative count
// does not mean NUL-terminated text.
std::string_view bytes(const char* text, int count) {
  return text && count > 0 ? std::string_view(text, static_cast<std::size_t>(count)) : std::string_view();
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return 0;
  return gdi::Objects::system().add(std::make_unique<gdi::FontObject>(*font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName) {
  LOGFONT log;
  log.lfHeight = static_cast<std::int16_t>(height);
  log.lfWidth = static_cast<std::int16_t>(width);
  log.lfEscapement = static_cast<std::int16_t>(escapement);
  log.lfOrientation = static_cast<std::int16_t>(orientation);
  log.lfWeight = static_cast<std::int16_t>(weight);
  log.lfItalic = italic;
  log.lfUnderline = underline;
  log.lfStrikeOut = strikeOut;
  log.lfCharSet = charSet;
  log.lfOutPrecision = outputPrecision;
  log.lfClipPrecision = clipPrecision;
  log.lfQuality = quality;
  log.lfPitchAndFamily = pitchAndFamily;
  // Copies at most LF_FACESIZE - 1 bytes, leaving the last byte of the field untouched. A null
  // name leaves the field as LOGFONT initialises it.
  if (faceName) std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&log);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc || !metrics) return FALSE;
  const FontMetrics& m = gdi::fonts::selectedFont(*dc).metrics();
  TEXTMETRIC tm;
  tm.tmHeight = static_cast<std::int16_t>(m.height);
  tm.tmAscent = static_cast<std::int16_t>(m.ascent);
  tm.tmDescent = static_cast<std::int16_t>(m.descent);
  tm.tmInternalLeading = static_cast<std::int16_t>(m.internalLeading);
  tm.tmExternalLeading = static_cast<std::int16_t>(m.externalLeading);
  tm.tmAveCharWidth = static_cast<std::int16_t>(m.aveCharWidth);
  tm.tmMaxCharWidth = static_cast<std::int16_t>(m.maxCharWidth);
  tm.tmWeight = static_cast<std::int16_t>(m.weight);
  tm.tmItalic = m.italic;
  tm.tmUnderlined = m.underline;
  tm.tmStruckOut = m.strikeOut;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  // Serif is tested first, so a fixed-pitch serif face reports FF_ROMAN, not FF_MODERN.
  const BYTE family = m.serif ? FF_ROMAN : m.fixedPitch ? FF_MODERN : FF_SWISS;
  // TMPF_FIXED_PITCH has an inverted meaning in this API: the bit is set for variable-pitch fonts.
  // A proportional sans face therefore gives 0x27 and a fixed-pitch one 0x36.
  tm.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = static_cast<BYTE>(m.charSet);
  tm.tmDigitizedAspectX = gdi::fonts::kLogPixels;
  tm.tmDigitizedAspectY = gdi::fonts::kLogPixels;
  *metrics = tm;
  return TRUE;
}

int GetTextFace(HDC hdc, int count, char* faceName) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc) return 0;
  // The name reported is the one the font was created with, not the installed family that stands
  // in for it.
  const LOGFONT* log = gdi::fontLog(dc->state.font);
  if (!log) log = gdi::fontLog(gdi::Objects::system().stock(SYSTEM_FONT));
  const std::size_t length = strnlen(log->lfFaceName, LF_FACESIZE);
  // Without a usable buffer the call returns the full name length, terminator not counted.
  if (!faceName || count <= 0) return static_cast<int>(length);
  // One byte of count is reserved for the terminator: with count 5, "Arial" is cut to "Aria" and 4
  // is returned.
  const std::string cut = text::cutToBytes(std::string_view(log->lfFaceName, length),
                                           static_cast<std::size_t>(count - 1));
  std::memcpy(faceName, cut.data(), cut.size());
  faceName[cut.size()] = '\0';
  return static_cast<int>(cut.size());
}

BOOL GetTextExtentPoint(HDC hdc, const char* text, int count, SIZE* size) {
  gdi::DeviceContext* dc = gdi::findDC(hdc);
  if (!dc || !size) return FALSE;
  RealizedFont& font = gdi::fonts::selectedFont(*dc);
  const int width = gdi::fonts::runWidth(font, gdi::fonts::decodeCp932(bytes(text, count)));
  // The width is capped at 32767 so that a very long run does not turn negative in the 16-bit
  // field.
  size->cx = static_cast<std::int16_t>(std::min(width, 0x7FFF));
  size->cy = static_cast<std::int16_t>(font.metrics().height);
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, const char* text, int count) {
  SIZE size;
  if (!GetTextExtentPoint(hdc, text, count, &size)) return 0;
  // Width goes in the low word and height in the high word: 100 by 16 gives 0x00100064.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}
