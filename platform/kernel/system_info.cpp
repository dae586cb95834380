/*
 * Answers queries about mode, free memory and resources from one shared SystemInfo, which the
 * three global functions read. Memory comes from the fixed figure if one is set, otherwise from
 * the host at each call; resource figures come from gauges that other layers register and that are
 * run anew for each query.
 */
#include "platform/kernel/system_info.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kernel {

SystemInfo& SystemInfo::system() {
  static SystemInfo info;
  return info;
}

// Assigning a fresh object also drops the registered gauges, so both tables then report 100
// percent free.
void SystemInfo::reset() { *this = SystemInfo(); }

DWORD SystemInfo::winFlags() const {
  const DWORD cpu = WF_CPU486 | WF_80x87;
  return WF_PMODE | cpu | (mode_ == WindowsMode::Enhanced ? WF_ENHANCED : WF_STANDARD);
}

DWORD SystemInfo::freeSpace() const { return freeSpace_ ? *freeSpace_ : hostAvailableMemory(); }

void SystemInfo::setResourceGauge(UINT kind, std::function<ResourceUse()> gauge) {
  if (kind == GFSR_GDIRESOURCES) gdiGauge_ = std::move(gauge);
  if (kind == GFSR_USERRESOURCES) userGauge_ = std::move(gauge);
}

static UINT percentFree(const std::function<ResourceUse()>& gauge) {
  if (!gauge) return 100;
  ResourceUse use = gauge();
  if (use.capacity == 0) return 0;
  // Capping the use at the capacity keeps the unsigned subtraction from wrapping. With 50 of 120
  // used, 70 * 100 / 120 gives 58, rounded down.
  std::size_t used = std::min(use.used, use.capacity);
  return static_cast<UINT>((use.capacity - used) * 100 / use.capacity);
}

UINT SystemInfo::freeResources(UINT kind) const {
  switch (kind) {
    case GFSR_GDIRESOURCES: return percentFree(gdiGauge_);
    case GFSR_USERRESOURCES: return percentFree(userGauge_);
    case GFSR_SYSTEMRESOURCES: return std::min(percentFree(gdiGauge_), percentFree(userGauge_));
    default: return 0;
  }
}

static std::uint64_t meminfoAvailableBytes() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  unsigned long long kb = 0;
  bool found = false;
  while (!found && std::fgets(line, sizeof line, f)) {
    found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
  }
  std::fclose(f);
  // Zero stands for unknown and sends the caller to sysinfo.
  return found ? kb * 1024 : 0;
}

DWORD hostAvailableMemory() {
  std::uint64_t bytes = meminfoAvailableBytes();
  if (bytes == 0) {
    struct sysinfo info {};
    // The counts are in units of mem_unit, not bytes.
    if (sysinfo(&info) == 0) bytes = static_cast<std::uint64_t>(info.freeram + info.bufferram) * info.mem_unit;
  }
  return static_cast<DWORD>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}

}  // namespace kernel

DWORD GetWinFlags() { return kernel::SystemInfo::system().winFlags(); }
DWORD GetFreeSpace(UINT) { return kernel::SystemInfo::system().freeSpace(); }
UINT GetFreeSystemResources(UINT kind) { return kernel::SystemInfo::system().freeResources(kind); }
