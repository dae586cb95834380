// The system's millisecond clock: real (monotonic) or virtual (advanced by tests and scripts).
#pragma once

#include <cstdint>

#include "platform/base/win16.h"

namespace kernel {

class Clock {
 public:
  // The one clock of the running system.
  static Clock& system();

  // Real time from now on, counting from `start` at this moment.
  void useReal(std::uint32_t start = 0);
  // Virtual time: stands still at `start` until advanced.
  void useVirtual(std::uint32_t start = 0);
  bool isVirtual() const { return virtual_; }

  // Milliseconds; 32 bits, wraps.
  std::uint32_t now() const;
  // Virtual clock only; a real clock ignores it.
  void advance(std::uint32_t ms);

 private:
  bool virtual_ = false;
  std::uint32_t virtualNow_ = 0;
  std::uint32_t realStart_ = 0;
  std::uint64_t realOriginMs_ = 0;
};

// Wrap-safe distance from `earlier` to `later` on the 32-bit tick count.
constexpr std::int32_t tickDiff(std::uint32_t later, std::uint32_t earlier) {
  return static_cast<std::int32_t>(later - earlier);
}
// True once `now` has reached `due`, across the wrap.
constexpr bool tickReached(std::uint32_t now, std::uint32_t due) { return tickDiff(now, due) >= 0; }

}  // namespace kernel

DWORD GetTickCount();
