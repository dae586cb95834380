// What the system reports about itself: its mode, free memory and resources.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/base/win16.h"

constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_80x87 = 0x0400;

constexpr UINT GFSR_SYSTEMRESOURCES = 0;
constexpr UINT GFSR_GDIRESOURCES = 1;
constexpr UINT GFSR_USERRESOURCES = 2;

DWORD GetWinFlags();
// Free bytes of global memory: what the host can still give, at most 0xFFFFFFFF.
DWORD GetFreeSpace(UINT flags);
// Percent free of the GDI or USER tables; the system figure is the lower of the two.
UINT GetFreeSystemResources(UINT kind);

namespace kernel {

enum class WindowsMode { Standard, Enhanced };

// How full one layer's object tables are.
struct ResourceUse {
  std::size_t used = 0;
  std::size_t capacity = 0;
};

class SystemInfo {
 public:
  static SystemInfo& system();
  // Enhanced mode, host memory, no gauges.
  void reset();

  void setMode(WindowsMode mode) { mode_ = mode; }
  WindowsMode mode() const { return mode_; }
  DWORD winFlags() const;

  // A fixed figure in place of the host's (scripts and tests); nullopt for the host's.
  void setFreeSpace(std::optional<DWORD> bytes) { freeSpace_ = bytes; }
  DWORD freeSpace() const;

  // The GDI and USER layers report their table use here (GFSR_GDIRESOURCES or
  // GFSR_USERRESOURCES); a layer without a gauge counts as empty.
  void setResourceGauge(UINT kind, std::function<ResourceUse()> gauge);
  UINT freeResources(UINT kind) const;

 private:
  WindowsMode mode_ = WindowsMode::Enhanced;
  std::optional<DWORD> freeSpace_;
  std::function<ResourceUse()> gdiGauge_;
  std::function<ResourceUse()> userGauge_;
};

// Bytes the host can still hand out (MemAvailable), clamped to 32 bits.
DWORD hostAvailableMemory();

}  // namespace kernel
