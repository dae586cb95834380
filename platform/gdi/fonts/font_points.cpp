/*
 * Converts between point sizes and pixels at kLogPixels dots per inch, and fills a LOGFONT from a
 * size in points.
 */
#include "platform/gdi/fonts/font_points.h"

#include <algorithm>
#include <cmath>

#include "platform/text/cp932.h"

namespace gdi::fonts {

// Rounds to the nearest pixel: 10 pt is 13.33 pixels and gives 13.
int pixelsForPoints(double points) { return static_cast<int>(std::lround(points * kLogPixels / 72.0)); }

double pointsForPixels(int pixels) { return pixels * 72.0 / kLogPixels; }

LOGFONT logFontForPoints(std::string_view faceName, double points, bool bold, bool italic, bool underline,
                         bool strikeOut) {
  LOGFONT log;
  log.lfHeight = static_cast<std::int16_t>(-pixelsForPoints(points));
  log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = italic;
  log.lfUnderline = underline;
  log.lfStrikeOut = strikeOut;
  log.lfCharSet = SHIFTJIS_CHARSET;
  // Cut one byte short of the field, so the copy never reaches its last byte.
  const std::string name = text::cutToBytes(faceName, LF_FACESIZE - 1);
  std::copy(name.begin(), name.end(), log.lfFaceName);
  return log;
}

}  // namespace gdi::fonts
