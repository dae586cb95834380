/*
 * Reads two clocks, formats numbers and ends a measuring process. Clock values mean something only
 * as the difference of two readings of the same clock.
 */
#include "benchmarks/measure.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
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
  // _Exit on Linux writes out no stdio buffers, so samples still held for a pipe would be lost
  // without these two calls.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

}  // namespace bench
