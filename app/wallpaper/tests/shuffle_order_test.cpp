#include "app/wallpaper/shuffle_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace app::testing {
namespace {

TEST(ShuffleOrder, EveryEntryOnceARoundANewOrderEachRoundAndPreviousWalksBack) {
  struct Case {
    int count, take;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {10, 1}, {100, 1}, {4, 2}, {7, 3}, {2, 3}, {1, 2}};
  for (const Case& c : cases) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(::testing::Message() << c.count << " entries, " << c.take << " a step, seed " << seed);
      ShuffleOrder order(seed);
      const int start = c.count / 2;
      const int rounds = 6, steps = rounds * c.count / c.take + 1;
      std::vector<std::vector<int>> groups;
      std::vector<int> shown{start};
      int current = start;
      for (int i = 0; i < steps; ++i) {
        std::vector<int> group = order.forward(c.count, current, c.take);
        ASSERT_EQ(static_cast<int>(group.size()), c.take);
        // No entry twice on the monitors at once while the list has enough.
        if (c.count >= c.take) {
          EXPECT_EQ(std::set<int>(group.begin(), group.end()).size(), group.size());
        }
        groups.push_back(group);
        shown.insert(shown.end(), group.begin(), group.end());
        current = group.front();
      }
      // Round by round, from the selection the walk began at: each entry once.
      std::vector<std::vector<int>> orders;
      for (std::size_t r = 0; r + c.count <= shown.size(); r += static_cast<std::size_t>(c.count)) {
        std::vector<int> round(shown.begin() + static_cast<long>(r), shown.begin() + static_cast<long>(r + c.count));
        orders.push_back(round);
        std::sort(round.begin(), round.end());
        for (int i = 0; i < c.count; ++i) ASSERT_EQ(round[i], i) << "round " << r / c.count;
      }
      // Nothing repeats across the turn of a round.
      if (c.count > 1 && c.take == 1) {
        for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
      }
      if (c.count >= 4) {
        EXPECT_GT(std::set<std::vector<int>>(orders.begin(), orders.end()).size(), 1u) << "the same order every round";
      }

      // Back through what was shown, then nothing more.
      for (std::size_t i = groups.size() - 1; i-- > 0;) {
        EXPECT_EQ(order.back(c.count, current, c.take), groups[i]);
        current = groups[i].front();
      }
      // One at a time, the walk reaches the entry it started from.
      if (c.take == 1) {
        EXPECT_EQ(order.back(c.count, current, c.take), std::vector<int>{start});
        current = start;
      }
      EXPECT_TRUE(order.back(c.count, current, c.take).empty());
      // Forward again goes the same way.
      EXPECT_EQ(order.forward(c.count, current, c.take), groups[c.take == 1 ? 0 : 1]);
    }
  }
}

TEST(ShuffleOrder, AnotherSelectionOrAnotherListStartsANewOrderFromIt) {
  ShuffleOrder order(7);
  std::vector<int> first = order.forward(5, 0, 1);
  order.forward(5, first[0], 1);
  // The person picked entry 4: the next round starts from it.
  std::vector<int> shown{4};
  int current = 4;
  for (int i = 0; i < 4; ++i) {
    current = order.forward(5, current, 1).front();
    shown.push_back(current);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(order.back(6, current, 1).empty()) << "the list has grown";
  EXPECT_TRUE(order.forward(0, 0, 1).empty());
}

}  // namespace
}  // namespace app::testing
