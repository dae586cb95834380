#include "platform/gdi/placed_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace gdi {
namespace {

// A 2 x 2 picture, "a" "b" over "c" "d", drawn where `at` says into rows
// firstRow.. of a 5 x 4 area; "." the background. Each row's memory goes on
// past the area's width: what is written there shows as a sixth column.
std::vector<std::string> drawn(PicturePlacement at, bool tiled, int firstRow, int rows) {
  Surface picture(2, 2);
  picture.pixels = {'a', 'b', 'c', 'd'};
  Surface out(6, rows + 1, '#');
  drawPlaced(&picture, at, tiled, '.', 5, 4, firstRow, rows, out.pixels.data(), out.width);
  std::vector<std::string> lines;
  for (int y = 0; y < rows; ++y) {
    std::string line;
    for (int x = 0; x < 6; ++x) line += static_cast<char>(out.at(x, y));
    EXPECT_EQ(line.back(), '#') << "written past the area's width in row " << y;
    line.pop_back();
    lines.push_back(line);
  }
  EXPECT_EQ(out.at(0, rows), '#') << "written past the last row";
  return lines;
}

TEST(PlacedPicture, PlacedCutOrTiledFromItsCornerInBands) {
  using Lines = std::vector<std::string>;
  // At its own size, cut at the area's edges.
  EXPECT_EQ(drawn({1, 1, 2, 2}, false, 0, 4), (Lines{".....", ".ab..", ".cd..", "....."}));
  EXPECT_EQ(drawn({-1, 3, 2, 2}, false, 0, 4), (Lines{".....", ".....", ".....", "b...."}));
  EXPECT_EQ(drawn({4, 1, 2, 2}, false, 0, 4), (Lines{".....", "....a", "....c", "....."}));
  // Tiled from a corner up and left of the area, and in a band of rows.
  EXPECT_EQ(drawn({1, 1, 2, 2}, true, 0, 4), (Lines{"dcdcd", "babab", "dcdcd", "babab"}));
  EXPECT_EQ(drawn({0, 0, 2, 2}, true, 1, 2), (Lines{"cdcdc", "ababa"}));
  EXPECT_EQ(drawn({1, 1, 2, 2}, false, 2, 2), (Lines{".cd..", "....."}));
  // Enlarged twice: each pixel a 2 x 2 block where the bilinear blend stays
  // within one colour (the blocks' outer pixels).
  const Lines big = drawn({0, 0, 4, 4}, false, 0, 4);
  EXPECT_EQ(big[0][0], 'a');
  EXPECT_EQ(big[3][3], 'd');
  EXPECT_EQ(big[0][4], '.');
  // Tiled at that size from column 2: no whole tile fits in a row, each
  // column is the enlarged picture's column it wraps to.
  const Lines wrapped = drawn({2, 0, 4, 4}, true, 0, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(wrapped[y][x], big[y][(x + 2) % 4]) << x << "," << y;
  // No picture: the background alone.
  Surface out(5, 1, 0);
  drawPlaced(nullptr, {0, 0, 2, 2}, true, '.', 5, 4, 0, 1, out.pixels.data(), 5);
  EXPECT_EQ(out.pixels, std::vector<std::uint32_t>(5, '.'));
}

}  // namespace
}  // namespace gdi
