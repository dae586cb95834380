/*
 * Reads the clocks, and carries samples between processes as text: a measuring process prints
 * lines with printSample, and its parent feeds the captured output to addPrinted, which skips
 * lines of another form. Names must hold no spaces, as the line is split at them.
 */
#include "benchmarks/measure.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace bench {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Sorts its own copy. The values 4, 1, 3, 2 give 2.5, the mean of the middle two.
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
    if (words >> tag >> name >> value && tag == "sample") add(name, value);
  }
}

const std::vector<double>& Samples::of(const std::string& name) const {
  auto it = series_.find(name);
  if (it == series_.end() || it->second.empty()) throw std::runtime_error("no samples of " + name);
  return it->second;
}

void printSample(const char* name, double value) { std::printf("sample %s %.6f\n", name, value); }

std::string fmt(const char* format, double value) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

void measureAndEnd(const std::function<void()>& measure) {
  int code = 0;
  try {
    measure();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessivo_bench: %s\n", e.what());
    code = 1;
  }
  // _Exit need not flush stdio, so samples still buffered for a pipe could be lost without this.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

}  // namespace bench
