#include "app/wallpaper/shuffle_order.h"

#include <algorithm>
#include <numeric>

namespace app {

ShuffleOrder::ShuffleOrder(std::uint32_t seed) : random_(seed) {}

void ShuffleOrder::restartFrom(int count, int current) {
  count_ = count;
  shown_.assign(1, current);
  at_ = 0;
  width_ = 1;
  // The rest of the first round: the others, once each.
  std::vector<int> others;
  for (int i = 0; i < count; ++i)
    if (i != current) others.push_back(i);
  std::shuffle(others.begin(), others.end(), random_);
  shown_.insert(shown_.end(), others.begin(), others.end());
}

// A new order of every entry; those shown just before it go to its end, so
// that nothing repeats across the turn of a round while the list allows.
void ShuffleOrder::appendRound(int take) {
  std::vector<int> round(static_cast<std::size_t>(count_));
  std::iota(round.begin(), round.end(), 0);
  std::shuffle(round.begin(), round.end(), random_);
  const int recent = std::min({std::max(1, take - 1), count_ - 1, static_cast<int>(shown_.size())});
  auto recentlyShown = [&](int entry) { return std::find(shown_.end() - recent, shown_.end(), entry) != shown_.end(); };
  std::stable_partition(round.begin(), round.end(), [&](int entry) { return !recentlyShown(entry); });
  shown_.insert(shown_.end(), round.begin(), round.end());
}

std::vector<int> ShuffleOrder::forward(int count, int current, int take) {
  if (count <= 0 || take <= 0) return {};
  if (count != count_ || current < 0 || current >= count || shown_.empty() ||
      shown_[static_cast<std::size_t>(at_)] != current)
    restartFrom(count, std::clamp(current, 0, count - 1));
  at_ += width_;
  width_ = take;
  while (static_cast<int>(shown_.size()) < at_ + take) appendRound(take);
  return {shown_.begin() + at_, shown_.begin() + at_ + take};
}

std::vector<int> ShuffleOrder::back(int count, int current, int take) {
  if (count != count_ || shown_.empty() || shown_[static_cast<std::size_t>(at_)] != current || at_ - take < 0 ||
      take <= 0)
    return {};
  at_ -= take;
  width_ = take;
  return {shown_.begin() + at_, shown_.begin() + at_ + take};
}

}  // namespace app
