/*
 * Counts milliseconds from either the monotonic system clock or a number moved by hand, with
 * useReal and useVirtual switching between them. GetTickCount reads the one shared instance, so a
 * switch affects its callers at once.
 */
#include "platform/kernel/clock.h"

#include <time.h>

namespace kernel {

// <chrono> cannot be used here: one of its literals has no CP932 form.
static std::uint64_t monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

Clock& Clock::system() {
  static Clock clock;
  return clock;
}

void Clock::useReal(std::uint32_t start) {
  virtual_ = false;
  realStart_ = start;
  realOriginMs_ = monotonicMs();
}

void Clock::useVirtual(std::uint32_t start) {
  virtual_ = true;
  virtualNow_ = start;
}

std::uint32_t Clock::now() const {
  if (virtual_) return virtualNow_;
  // The 64-bit difference is cut to 32 bits and added modulo 2^32: a start of 0xFFFFFFFF reads 0
  // after one millisecond.
  return realStart_ + static_cast<std::uint32_t>(monotonicMs() - realOriginMs_);
}

void Clock::advance(std::uint32_t ms) {
  if (virtual_) virtualNow_ += ms;
}

}  // namespace kernel

DWORD GetTickCount() { return kernel::Clock::system().now(); }
