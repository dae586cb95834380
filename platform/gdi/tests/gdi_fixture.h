// A fresh object table and screen for each test, and small surfaces to draw on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"

namespace gdi::testing {

// The surface drawn as rows of characters: `legend` maps pixels to letters, '?' otherwise.
inline std::vector<std::string> picture(const Surface& s, const std::vector<std::pair<std::uint32_t, char>>& legend,
                                        RECT area) {
  std::vector<std::string> rows;
  for (int y = area.top; y < area.bottom; ++y) {
    std::string row;
    for (int x = area.left; x < area.right; ++x) {
      char c = '?';
      for (auto& [p, letter] : legend) {
        if (s.at(x, y) == p) c = letter;
      }
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Objects::system().reset();
    Screen::system().reset();
  }
  void TearDown() override { Objects::system().reset(); }

  // A memory DC holding a new colour bitmap of w x h pixels filled with `fill`.
  HDC colourDC(int w, int h, std::uint32_t fill = 0) {
    Surface s(w, h, fill);
    HBITMAP bitmap = createBitmap(s);
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, bitmap);
    return dc;
  }
  // A memory DC holding a monochrome bitmap whose pixels come from `rows`
  // ('#' black, '.' white).
  HDC monoDC(const std::vector<std::string>& rows) {
    HBITMAP bitmap = CreateBitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, bitmap);
    for (std::size_t y = 0; y < rows.size(); ++y) {
      for (std::size_t x = 0; x < rows[y].size(); ++x) {
        surfaceOf(dc).at(static_cast<int>(x), static_cast<int>(y)) = rows[y][x] == '#' ? kBlackPixel : kWhitePixel;
      }
    }
    return dc;
  }
  // A display DC over the whole screen.
  HDC screenDC() { return openDisplayDC(POINT{}, Region(Screen::system().surface().bounds())); }

  static Surface& surfaceOf(HDC dc) { return findDC(dc)->surface(); }
  static std::uint32_t pixel(HDC dc, int x, int y) { return surfaceOf(dc).at(x, y); }
  static Surface& screen() { return Screen::system().surface(); }
};

}  // namespace gdi::testing
