// The shuffled order of next and the timed change: every entry once a round,
// a new order each round, and previous walking back through what was shown.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace app {

class ShuffleOrder {
 public:
  explicit ShuffleOrder(std::uint32_t seed = std::random_device{}());

  // The `take` entries (of a list of `count`) to show after the ones shown
  // last; `current` is the entry selected now: another than the first shown
  // last (the person picked one), or a list of another length, starts a new
  // order from it. No entry comes twice among them while the list has enough.
  std::vector<int> forward(int count, int current, int take);
  // The `take` entries shown before the ones shown last; empty when the walk
  // back has reached the start of what was shown (or the list changed).
  std::vector<int> back(int count, int current, int take);

 private:
  void restartFrom(int count, int current);
  void appendRound(int take);

  std::mt19937 random_;
  int count_ = 0;
  std::vector<int> shown_;  // every round so far, in the order of showing
  int at_ = 0;              // where the entries shown last begin in shown_
  int width_ = 0;           // how many were shown last
};

}  // namespace app
