// Text drawing into a device context: its font, colours, clip and surface.
#pragma once

#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/fonts/font_request.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/fonts/text_painter.h"
#include "platform/gdi/fonts/text_run.h"

namespace gdi::fonts {

FontRequest requestFor(const LOGFONT& log);

// The font made real for a font handle; the system font for a handle that is none.
RealizedFont& realizedFont(HFONT font);
RealizedFont& selectedFont(const DeviceContext& dc);

// Paints on a DC's surface within its clip, in logical coordinates, and marks
// what it painted on the screen when it goes.
class DcTextPainter {
 public:
  explicit DcTextPainter(DeviceContext& dc);
  ~DcTextPainter();
  DcTextPainter(const DcTextPainter&) = delete;
  DcTextPainter& operator=(const DcTextPainter&) = delete;

  // Narrows the clip to a logical rectangle.
  void clipTo(const RECT& logical);
  void fill(const RECT& logical, COLORREF color);
  // The text and background colours by the DC's background mode.
  TextColours colours() const;
  // A run with its cell's top-left corner at logical (x, top).
  void run(RealizedFont& font, const TextRun& run, int x, int top, const TextColours& colours);
  void underline(const FontMetrics& metrics, int x0, int x1, int top, std::uint32_t pixel);

 private:
  PixelBox onSurface(const RECT& logical) const;

  DeviceContext& dc_;
  TextPainter painter_;
};

}  // namespace gdi::fonts
