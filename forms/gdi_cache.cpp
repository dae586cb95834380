#include "forms/gdi_cache.h"

#include <cmath>
#include <cstring>
#include <map>

#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/gdi.h"

namespace forms {
namespace {

std::map<COLORREF, HBRUSH>& brushes() {
  static std::map<COLORREF, HBRUSH> cache;
  return cache;
}

}  // namespace

HBRUSH brushFor(COLORREF color) {
  auto& cache = brushes();
  auto it = cache.find(color);
  if (it != cache.end()) {
    // The drawing layer may have been reset under the cache: keep only a brush that is still this one.
    LOGBRUSH lb{};
    if (GetObject(it->second, sizeof lb, &lb) == sizeof lb && lb.lbStyle == BS_SOLID && lb.lbColor == color)
      return it->second;
    cache.erase(it);
  }
  HBRUSH brush = CreateSolidBrush(color);
  cache.emplace(color, brush);
  return brush;
}

HFONT createFont(const FontSettings& font) {
  LOGFONT lf{};
  // Points to pixels on the 96-dpi screen; negative asks for the character height.
  lf.lfHeight = static_cast<std::int16_t>(-std::lround(font.size * 96.0 / 72.0));
  lf.lfWeight = font.bold ? 700 : 400;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfStrikeOut = font.strikethru;
  lf.lfCharSet = 128;  // SHIFTJIS_CHARSET
  std::strncpy(lf.lfFaceName, font.name.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

void resetGdiCache() {
  for (auto& [color, brush] : brushes()) DeleteObject(brush);
  brushes().clear();
}

}  // namespace forms
