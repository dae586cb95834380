// Global memory blocks addressed by 16-bit handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/win16.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
// GlobalFlags: the lock count is in the low byte.
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

// 0 when the handle table is full or the block is larger than 16 MB less 64 KB. A moveable request of 0 bytes gives a
// discarded block, as the original does; a fixed one fails.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The block's memory, the same address for the block's whole life; NULL for a
// stale handle or a discarded block. Counts a lock on a moveable block.
void* GlobalLock(HGLOBAL mem);
// TRUE while the block is still locked afterwards.
BOOL GlobalUnlock(HGLOBAL mem);
// 0 on success; `mem` itself when it names no block (a double free included).
// A block is freed whatever its lock count.
HGLOBAL GlobalFree(HGLOBAL mem);
// Bytes in the block; 0 for a stale handle or a discarded block.
DWORD GlobalSize(HGLOBAL mem);
// GMEM_DDESHARE, GMEM_DISCARDED and the lock count; 0 for a stale handle.
UINT GlobalFlags(HGLOBAL mem);

namespace kernel {

class GlobalMemory {
 public:
  static GlobalMemory& system();
  // Frees every block (tests).
  void reset() { blocks_.clear(); }
  std::size_t blockCount() const { return blocks_.size(); }

  HGLOBAL alloc(UINT flags, DWORD bytes);
  void* lock(HGLOBAL mem);
  BOOL unlock(HGLOBAL mem);
  HGLOBAL free(HGLOBAL mem);
  DWORD size(HGLOBAL mem) const;
  UINT flags(HGLOBAL mem) const;

 private:
  struct Block {
    UINT flags = 0;
    bool discarded = false;
    unsigned lockCount = 0;
    std::vector<std::uint8_t> bytes;
  };
  base::HandleTable<Block> blocks_;
};

}  // namespace kernel
