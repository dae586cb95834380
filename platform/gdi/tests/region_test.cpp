/*
 * Tests region arithmetic against a plain model: random regions are turned into grids of booleans,
 * and each operation must give the same pixels as its logical counterpart. Fixed cases then cover
 * bounds, moving, empty input and a region with a hole. Rectangles are half-open throughout, so
 * right and bottom edges lie outside.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/gdi/region.h"

namespace gdi {
namespace {

constexpr int kGrid = 24;

using Grid = std::vector<bool>;

Grid gridOf(const Region& r) {
  Grid g(kGrid * kGrid);
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) g[y * kGrid + x] = r.contains(x, y);
  return g;
}

// Checks that no rectangle is empty and no two share a pixel. Touching edges are allowed: for
// a.right = b.left = 5 the comparison is 5 < 5, which is no overlap.
void expectCanonical(const Region& r) {
  const auto& rects = r.rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_LT(rects[i].left, rects[i].right);
    EXPECT_LT(rects[i].top, rects[i].bottom);
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const RECT &a = rects[i], &b = rects[j];
      bool overlap = std::max(a.left, b.left) < std::min(a.right, b.right) &&
                     std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
      EXPECT_FALSE(overlap);
    }
  }
}

// Every operation agrees with the same operation done pixel by pixel, and
// the result is disjoint rectangles whatever the order of building.
TEST(Region, OperationsMatchPixelSets) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  // kGrid itself is included because a right or bottom edge may lie on the border.
  std::uniform_int_distribution<int> coord(0, kGrid);
  auto randomRegion = [&] {
    Region r;
    for (int i = 0; i < 4; ++i) {
      // Two equal coordinates give an empty rectangle, so uniting with nothing is tried as well.
      int x0 = coord(random), x1 = coord(random), y0 = coord(random), y1 = coord(random);
      r.unite(Region(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)));
    }
    return r;
  };
  for (int round = 0; round < 200; ++round) {
    Region a = randomRegion(), b = randomRegion();
    Grid ga = gridOf(a), gb = gridOf(b);
    // Each operation changes its region in place, so every case starts from a copy of a.
    struct Case {
      Region result;
      bool (*op)(bool, bool);
    } cases[] = {
        {Region(a).unite(b), [](bool x, bool y) { return x || y; }},
        {Region(a).intersect(b), [](bool x, bool y) { return x && y; }},
        {Region(a).subtract(b), [](bool x, bool y) { return x && !y; }},
        {Region(a).exclusiveOr(b), [](bool x, bool y) { return x != y; }},
    };
    for (const Case& c : cases) {
      Grid g = gridOf(c.result);
      for (int i = 0; i < kGrid * kGrid; ++i) ASSERT_EQ(g[i], c.op(ga[i], gb[i])) << "round " << round;
      expectCanonical(c.result);
    }
    // Same pixels, same rectangles: b united with a equals a united with b.
    EXPECT_EQ(Region(a).unite(b), Region(b).unite(a));
  }
}

TEST(Region, BoundsOffsetAndEmpty) {
  Region r(2, 3, 6, 5);
  r.unite(Region(10, 0, 12, 1));
  EXPECT_EQ(r.bounds(), (RECT{2, 0, 12, 5}));
  r.offset(-2, 10);
  EXPECT_EQ(r.bounds(), (RECT{0, 10, 10, 15}));
  EXPECT_TRUE(r.contains(0, 13));
  EXPECT_FALSE(r.contains(4, 10));
  EXPECT_TRUE(r.overlaps(RECT{3, 12, 5, 20}));
  // This area fills the gap between the two rectangles: inside the bounds, but sharing no pixel
  // with either.
  EXPECT_FALSE(r.overlaps(RECT{4, 10, 8, 11}));

  EXPECT_TRUE(Region(5, 5, 5, 9).empty());
  EXPECT_TRUE(Region(RECT{4, 4, 2, 8}).empty());
  EXPECT_EQ(Region().bounds(), RECT{});
  // Moving past the 16-bit range clamps instead of wrapping.
  Region far(32000, 0, 32700, 10);
  far.offset(500, 0);
  // The left edge moves to 32500; the right one would be 33200 and stops at 32767.
  EXPECT_EQ(far.bounds(), (RECT{32500, 0, 32767, 10}));
}

TEST(Region, HoleLeavesFourRectangles) {
  Region frame(0, 0, 10, 10);
  frame.subtract(Region(2, 2, 8, 8));
  // The frame splits into strips above, below, left and right of the hole.
  EXPECT_EQ(frame.rects().size(), 4u);
  EXPECT_FALSE(frame.contains(5, 5));
  EXPECT_TRUE(frame.contains(1, 5));
  EXPECT_EQ(frame.bounds(), (RECT{0, 0, 10, 10}));
}

}  // namespace
}  // namespace gdi
