/*
 * Checks how ScatteredRows turns pieces of RGBA rows, added from the bottom up, into reduced ARGB
 * rows that a sink receives from the top down. Each test feeds small pictures through add,
 * collects what the sink gets and compares it with averages worked out here. There is no closing
 * call: the last row must have reached the sink when the last add returns.
 */
#include "platform/gdi/pictures/scattered_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace gdi::pictures {
namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// An opaque picture whose every pixel differs.
Rgba opaque(int x, int y) {
  // Red alone tells the pixels apart, as 10 * x + y is unique while y stays below 10; on the 7 x 5
  // picture no channel wraps.
  return {static_cast<std::uint8_t>(10 * x + y), static_cast<std::uint8_t>(200 - 7 * y),
          static_cast<std::uint8_t>(3 * x * y), 0xFF};
}

std::uint32_t pixel(Rgba p) { return std::uint32_t{p.a} << 24 | p.r << 16 | p.g << 8 | p.b; }

// Pixels come as a library hands them over: pieces of rows, bottom rows first.
TEST(ScatteredRowsTest, PiecesInAnyOrderBecomeAveragedRowsTopToBottom) {
  struct Case {
    PictureRect part;
    int reduction;
  };
  const Case cases[] = {{{0, 0, 7, 5}, 1}, {{1, 1, 5, 4}, 2}, {{2, 0, 5, 5}, 3}, {{0, 2, 7, 3}, 8}};
  constexpr int kWidth = 7, kHeight = 5;
  for (const Case& c : cases) {
    std::vector<std::vector<std::uint32_t>> got;
    // Rounded up, since the last box may be narrower: a part 5 wide reduced by 2 gives 3 columns,
    // the third covering one pixel.
    const int width = (c.part.width + c.reduction - 1) / c.reduction;
    const StoredRowSink sink = [&](const std::uint32_t* row) { got.emplace_back(row, row + width); };
    ScatteredRows rows(c.part, c.reduction, sink);
    for (int y = kHeight - 1; y >= 0; --y) {
      // The right piece before the left one.
      for (auto [x, count] : {std::pair{3, kWidth - 3}, std::pair{0, 3}}) {
        std::vector<Rgba> piece;
        for (int i = 0; i < count; ++i) piece.push_back(opaque(x + i, y));
        rows.add(x, y, count, &piece[0].r);
      }
      // Only once the part's first rows have all come is anything handed on.
      if (y > c.part.top) {
        EXPECT_TRUE(got.empty()) << "reduction " << c.reduction << ", row " << y;
      }
    }
    ASSERT_EQ(got.size(), static_cast<std::size_t>((c.part.height + c.reduction - 1) / c.reduction));
    for (std::size_t j = 0; j < got.size(); ++j)
      for (int i = 0; i < width; ++i) {
        // Boxes are cut at the part's edges and n counts what is left, so reduction 8 on the 7 x 3
        // part averages 21 pixels.
        unsigned sums[3] = {}, n = 0;
        for (int y = c.part.top + static_cast<int>(j) * c.reduction;
             y < std::min(c.part.top + c.part.height, c.part.top + static_cast<int>(j + 1) * c.reduction); ++y)
          for (int x = c.part.left + i * c.reduction;
               x < std::min(c.part.left + c.part.width, c.part.left + (i + 1) * c.reduction); ++x, ++n) {
            const Rgba p = opaque(x, y);
            sums[0] += p.r, sums[1] += p.g, sums[2] += p.b;
          }
        auto avg = [&](unsigned s) { return static_cast<std::uint8_t>((s + n / 2) / n); };
        EXPECT_EQ(got[j][i], pixel({avg(sums[0]), avg(sums[1]), avg(sums[2]), 0xFF}))
            << "reduction " << c.reduction << " at " << i << "," << j;
      }
  }
}

// A box's colour is weighted by alpha: a transparent pixel's colour never shows.
TEST(ScatteredRowsTest, ColoursAreWeightedByAlpha) {
  struct Case {
    Rgba left, right;
    std::uint32_t expected;
  };
  // In the second case the alphas sum to 340, a mean of 170; red is 255 * 255 / 340 = 191 and blue
  // 255 * 85 / 340 = 63.75, rounded to 64. Two transparent pixels have no weight to divide by and
  // give 0.
  const Case cases[] = {
      {{255, 0, 0, 255}, {100, 255, 100, 0}, pixel({255, 0, 0, 128})},
      {{255, 0, 0, 255}, {0, 0, 255, 85}, pixel({191, 0, 64, 170})},
      {{0, 255, 0, 0}, {100, 255, 100, 0}, 0},
  };
  for (const Case& c : cases) {
    // Not 0, so that the case expecting 0 fails if the sink is not called.
    std::uint32_t got = 1;
    const StoredRowSink sink = [&](const std::uint32_t* row) { got = row[0]; };
    ScatteredRows rows({0, 0, 2, 1}, 2, sink);
    const Rgba pixels[] = {c.left, c.right};
    rows.add(0, 0, 2, &pixels[0].r);
    EXPECT_EQ(got, c.expected) << std::hex << pixel(c.left) << " beside " << pixel(c.right);
  }
}

}  // namespace
}  // namespace gdi::pictures
