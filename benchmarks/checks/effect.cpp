/*
 * Polls the screen until its pixels meet a condition or a time bound has passed, and collects the
 * outcomes of a reference tool's rounds.
 */
#include "benchmarks/checks/effect.h"

namespace bench {

// Reads at least once, even with a bound of 0, and does not sleep between reads. The time returned
// is taken after the read that saw the pixels, so that read is part of it.
std::optional<double> timeToPixels(const Watch& watch, const std::function<bool(const Pixels&)>& seen, double since,
                                   double boundMs) {
  for (;;) {
    // The clock is read before the pixels: pixels seen at the bound still count.
    double now = watch.clock();
    if (seen(watch.read())) return watch.clock() - since;
    if (now - since >= boundMs) return std::nullopt;
  }
}

std::optional<double> timeToPixels(const Watch& watch, const Pixels& wanted, double since, double boundMs) {
  return timeToPixels(
      watch, [&](const Pixels& pixels) { return pixels == wanted; }, since, boundMs);
}

std::size_t differingPixels(const Pixels& seen, const Pixels& wanted) {
  // The sizes are unsigned, so the smaller is taken from the larger. {1} against {1, 5, 6} starts
  // at 2.
  std::size_t differ = seen.size() > wanted.size() ? seen.size() - wanted.size() : wanted.size() - seen.size();
  for (std::size_t i = 0; i < seen.size() && i < wanted.size(); ++i) differ += seen[i] != wanted[i];
  return differ;
}

void Reference::round(std::optional<double> ms) {
  if (ms) samples_.push_back(*ms);
  else ++unseen_;
}

std::string Reference::dropped() const {
  if (!unseen_) return {};
  return name_ + ": dropped, its pixels did not change in " + std::to_string(unseen_) + " of " +
         std::to_string(unseen_ + samples_.size()) + " rounds";
}

}  // namespace bench
