// A small screen with a display DC over all of it, and what text left on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/fonts/font_cache.h"
#include "platform/gdi/fonts/font_points.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/screen.h"

namespace gdi::fonts::testing {

// Three distinct values let a test tell untouched pixels, text and filled background apart. kBack
// differs in red and blue, so swapped channels would turn it into another colour, which the other
// two could not reveal.
constexpr std::uint32_t kPaper = 0x808080;
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kBack = 0xFFFF00;

class TextTest : public ::testing::Test {
 protected:
  // The objects, fonts and screen are shared by the whole process, so each test resets them before
  // opening its DC. The resize comes before the fill, which covers only the pixels present at that
  // time.
  void SetUp() override {
    Objects::system().reset();
    FontCache::system().reset();
    Screen::system().resize(kWidth, kHeight);
    std::fill(surface().pixels.begin(), surface().pixels.end(), kPaper);
    hdc = openDisplayDC(POINT{0, 0}, Region(0, 0, kWidth, kHeight));
    dc().state.textColor = toColorref(kInk);
    dc().state.bkColor = toColorref(kBack);
    dc().state.bkMode = TRANSPARENT;
  }
  void TearDown() override { closeDC(hdc); }

  // Needs hdc to name an open DC. A test that closes it and opens another must store the new
  // handle in hdc, which TearDown closes.
  DeviceContext& dc() { return *findDC(hdc); }
  static Surface& surface() { return Screen::system().surface(); }

  // Selects a new font of `face` (CP932) at `points`; the old one stays alive until reset.
  HFONT useFont(std::string_view face, double points, bool bold = false, bool underline = false) {
    LOGFONT log = logFontForPoints(face, points, bold, false, underline);
    HFONT font = CreateFontIndirect(&log);
    selectInto(dc().state.font, font);
    return font;
  }

  SIZE extent(std::string_view s) {
    // The width is in the low word and the height in the high word: 0x00100028 is 40 by 16.
    DWORD e = GetTextExtent(hdc, s.data(), static_cast<int>(s.size()));
    return SIZE{static_cast<std::int16_t>(LOWORD(e)), static_cast<std::int16_t>(HIWORD(e))};
  }

  TEXTMETRIC metrics() {
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    return tm;
  }

  void textOut(int x, int y, std::string_view s) { TextOut(hdc, x, y, s.data(), static_cast<int>(s.size())); }

  // The smallest rectangle holding every pixel that is not `except`; empty if none.
  static RECT boundsOfAllBut(std::uint32_t except) {
    // The edges start inside out so that the first hit sets all four. Right and bottom are
    // exclusive: a lone pixel at (3, 4) gives 3, 4, 4, 5.
    int left = kWidth, top = kHeight, right = 0, bottom = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (surface().at(x, y) == except) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
    }
    // A hit makes right at least 1, so 0 means that no pixel differed.
    if (right == 0) return RECT{};
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                static_cast<std::int16_t>(bottom)};
  }

  static int count(std::uint32_t pixel) {
    return static_cast<int>(std::count(surface().pixels.begin(), surface().pixels.end(), pixel));
  }

  static constexpr int kWidth = 240;
  static constexpr int kHeight = 80;
  HDC hdc = 0;
};

// The casts are needed because braces do not accept a narrowing from int to the 16-bit fields.
inline RECT rect(int l, int t, int r, int b) {
  return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
              static_cast<std::int16_t>(b)};
}

}  // namespace gdi::fonts::testing
