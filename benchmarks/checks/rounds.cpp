/*
 * Collects named samples from the output of the measuring processes and gives their medians,
 * refusing a series with fewer samples than were announced for it.
 */
#include "benchmarks/checks/rounds.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace bench {

// Sorts its own copy, so the caller's order stays. An even count takes the mean of the middle two:
// 10 and 30 give 20.
double median(std::vector<double> values) {
  if (values.empty()) throw std::runtime_error("no samples");
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Samples::addPrinted(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string tag, name;
    double value = 0;
    // A line with another tag, or without a number in third place, is passed over, so other output
    // may stand between the samples.
    if (words >> tag >> name >> value && tag == "sample") add(name, value);
  }
}

namespace {

std::string shortOf(const std::string& name, std::size_t have, int wanted) {
  return name + ": " + std::to_string(have) + " of " + std::to_string(wanted) + " rounds";
}

}  // namespace

const std::vector<double>& Samples::of(const std::string& name) const {
  // Static, because the function returns a reference and an absent series needs something to refer
  // to.
  static const std::vector<double> none;
  auto it = series_.find(name);
  const std::vector<double>& found = it == series_.end() ? none : it->second;
  auto wanted = expected_.find(name);
  // Tested before the empty case, so that an announced series with no samples is reported as "0 of
  // 3 rounds". More samples than announced are accepted.
  if (wanted != expected_.end() && found.size() < static_cast<std::size_t>(wanted->second))
    throw std::runtime_error(shortOf(name, found.size(), wanted->second));
  if (found.empty()) throw std::runtime_error("no samples of " + name);
  return found;
}

std::vector<std::string> Samples::shortfalls() const {
  std::vector<std::string> lines;
  for (const auto& [name, wanted] : expected_) {
    auto it = series_.find(name);
    std::size_t have = it == series_.end() ? 0 : it->second.size();
    if (have < static_cast<std::size_t>(wanted)) lines.push_back(shortOf(name, have, wanted));
  }
  return lines;
}

}  // namespace bench
