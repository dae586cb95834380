// Waiting for what the user sees: pixels read back until they are the
// wanted ones. A reference tool counts only once its effect is seen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using Pixels = std::vector<std::uint32_t>;

struct Watch {
  std::function<Pixels()> read;   // the pixels where the user looks
  std::function<double()> clock;  // milliseconds
};

// Reads until the pixels are `wanted` (or `seen` holds for them): the
// milliseconds from `since`, or nothing once `boundMs` has passed since
// `since` without them.
std::optional<double> timeToPixels(const Watch& watch, const std::function<bool(const Pixels&)>& seen, double since,
                                   double boundMs);
std::optional<double> timeToPixels(const Watch& watch, const Pixels& wanted, double since, double boundMs);

// How many pixels of `seen` differ from `wanted`, for a failure's line.
std::size_t differingPixels(const Pixels& seen, const Pixels& wanted);

// The rounds of one reference tool. A round whose pixels never came is not a
// sample, and a tool with such a round counts in no figure.
class Reference {
 public:
  explicit Reference(std::string name) : name_(std::move(name)) {}
  void round(std::optional<double> ms);
  // Its samples when every round showed its effect; empty otherwise.
  std::vector<double> counted() const { return unseen_ ? std::vector<double>{} : samples_; }
  // Why it is left out ("NAME: dropped, ..."), or empty when it counts.
  std::string dropped() const;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::vector<double> samples_;
  int unseen_ = 0;
};

}  // namespace bench
