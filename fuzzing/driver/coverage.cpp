#include "fuzzing/driver/coverage.h"

#include <cstring>

namespace fuzz::coverage {

namespace {

std::uint8_t counters[kMapSize];
std::uint8_t seen[kMapSize];  // count classes ever reached, one bit each
std::size_t seenEdges = 0;
thread_local std::uintptr_t previous = 0;

// 1, 2, 3, 4-7, 8-15, 16-31, 32-127, 128+ hits: a loop that runs more often
// is new behaviour, one more round of the same loop is not.
std::uint8_t countClass(std::uint8_t hits) {
  if (hits <= 3) return static_cast<std::uint8_t>(1u << (hits - 1));
  if (hits < 8) return 8;
  if (hits < 16) return 16;
  if (hits < 32) return 32;
  if (hits < 128) return 64;
  return 128;
}

}  // namespace

std::uint8_t* map() { return counters; }

void startRun() {
  std::memset(counters, 0, sizeof counters);
  previous = 0;
}

bool keepNewEdges() {
  bool found = false;
  const auto* words = reinterpret_cast<const std::uint64_t*>(counters);
  for (std::size_t w = 0; w < kMapSize / 8; ++w) {
    if (!words[w]) continue;
    for (std::size_t i = w * 8; i < w * 8 + 8; ++i) {
      if (!counters[i]) continue;
      std::uint8_t cls = countClass(counters[i]);
      if (seen[i] & cls) continue;
      if (!seen[i]) ++seenEdges;
      seen[i] |= cls;
      found = true;
    }
  }
  return found;
}

std::size_t edgesSeen() { return seenEdges; }

}  // namespace fuzz::coverage

// The compiler calls this at the start of every instrumented block.
extern "C" __attribute__((visibility("default"), no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
  using namespace fuzz::coverage;
  auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  std::uintptr_t block = (pc ^ (pc >> 17)) * 0x9E3779B1u;
  block = (block >> 7) & (kMapSize - 1);
  std::uint8_t& hits = counters[block ^ previous];
  if (hits != 255) ++hits;
  previous = block >> 1;
}
