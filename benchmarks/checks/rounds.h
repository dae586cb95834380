// The rounds of each figure: a figure is reported only when every round it
// was to have is there, never as the median of a partial set.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

double median(std::vector<double> values);

// Named series of samples, as the measuring processes print them: one
// "sample NAME VALUE" line each.
class Samples {
 public:
  void add(const std::string& name, double value) { series_[name].push_back(value); }
  // Takes every sample line of a measuring process's output.
  void addPrinted(const std::string& output);
  // `name` is to have `count` samples in all (added up over calls).
  void expect(const std::string& name, int count) { expected_[name] += count; }
  // The samples of `name`; throws, saying how many are missing, unless all
  // the expected ones are there.
  const std::vector<double>& of(const std::string& name) const;
  double medianOf(const std::string& name) const { return median(of(name)); }
  bool has(const std::string& name) const { return series_.contains(name); }
  // One line for each expected series that fell short.
  std::vector<std::string> shortfalls() const;

 private:
  std::map<std::string, std::vector<double>> series_;
  std::map<std::string, int> expected_;
};

}  // namespace bench
