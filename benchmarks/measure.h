// Time and the summary of repeated measurements.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Monotonic milliseconds with sub-microsecond resolution.
double nowMs();
// CPU time of the calling thread, in the same unit: what it spent while nowMs
// also counts its waits (for the disk, for other processes on the machine).
double cpuMs();

double median(std::vector<double> values);

// Named series of samples, as the measuring processes print them: one
// "sample NAME VALUE" line each.
class Samples {
 public:
  void add(const std::string& name, double value) { series_[name].push_back(value); }
  // Takes every sample line of a measuring process's output.
  void addPrinted(const std::string& output);
  const std::vector<double>& of(const std::string& name) const;
  double medianOf(const std::string& name) const { return median(of(name)); }

 private:
  std::map<std::string, std::vector<double>> series_;
};

// Runs `measure` inside the running program, then ends the process at once
// with its outcome (a failure's text goes to standard error), as the launcher
// ends the system: the program is not taken down first.
[[noreturn]] void measureAndEnd(const std::function<void()>& measure);

// The line that addPrinted reads.
void printSample(const char* name, double value);

// One number in a printf format, for the table.
std::string fmt(const char* format, double value);

}  // namespace bench
