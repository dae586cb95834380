/*
 * Keeps global memory blocks in one process-wide handle table and looks the block up afresh on
 * each call, so a handle is never itself a pointer. A block's byte vector is sized once in alloc
 * and not resized afterwards, which is what keeps the address from lock valid until free. The
 * exported functions only forward to the shared instance.
 */
#include "platform/kernel/global_memory.h"

#include <memory>
#include <new>

namespace kernel {

GlobalMemory& GlobalMemory::system() {
  static GlobalMemory memory;
  return memory;
}

// The largest block the enhanced-mode system hands out.
constexpr DWORD kMaxBlockBytes = 0xFF0000;

HGLOBAL GlobalMemory::alloc(UINT flags, DWORD bytes) {
  if (bytes > kMaxBlockBytes) return 0;
  auto block = std::make_unique<Block>();
  block->flags = flags;
  if (bytes == 0) {
    if (!(flags & GMEM_MOVEABLE)) return 0;
    // A zero-byte moveable request still yields a handle, but lock returns null for it and its
    // size is 0.
    block->discarded = true;
  } else {
    // Always zeroed: a host allocation holds no older data worth imitating.
    try {
      block->bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  return blocks_.add(std::move(block));
}

void* GlobalMemory::lock(HGLOBAL mem) {
  Block* block = blocks_.find(mem);
  if (!block || block->discarded) return nullptr;
  // The count stops at 255, the most that the low byte reported by flags() can hold. Fixed blocks
  // are not counted, so unlocking one returns FALSE.
  if ((block->flags & GMEM_MOVEABLE) && block->lockCount < GMEM_LOCKCOUNT) ++block->lockCount;
  return block->bytes.data();
}

BOOL GlobalMemory::unlock(HGLOBAL mem) {
  Block* block = blocks_.find(mem);
  if (!block) return FALSE;
  // The count is unsigned, so a surplus unlock must not decrement it past zero.
  if (block->lockCount > 0) --block->lockCount;
  return block->lockCount > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalMemory::free(HGLOBAL mem) { return blocks_.remove(mem) ? 0 : mem; }

DWORD GlobalMemory::size(HGLOBAL mem) const {
  const Block* block = blocks_.find(mem);
  return block ? static_cast<DWORD>(block->bytes.size()) : 0;
}

UINT GlobalMemory::flags(HGLOBAL mem) const {
  const Block* block = blocks_.find(mem);
  if (!block) return 0;
  UINT result = static_cast<UINT>(block->lockCount & GMEM_LOCKCOUNT);
  if (block->flags & GMEM_DDESHARE) result |= GMEM_DDESHARE;
  if (block->discarded) result |= GMEM_DISCARDED;
  return result;
}

}  // namespace kernel

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return kernel::GlobalMemory::system().alloc(flags, bytes); }
void* GlobalLock(HGLOBAL mem) { return kernel::GlobalMemory::system().lock(mem); }
BOOL GlobalUnlock(HGLOBAL mem) { return kernel::GlobalMemory::system().unlock(mem); }
HGLOBAL GlobalFree(HGLOBAL mem) { return kernel::GlobalMemory::system().free(mem); }
DWORD GlobalSize(HGLOBAL mem) { return kernel::GlobalMemory::system().size(mem); }
UINT GlobalFlags(HGLOBAL mem) { return kernel::GlobalMemory::system().flags(mem); }
