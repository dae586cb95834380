#include "platform/gdi/pictures/memory_room.h"

#include <sys/mman.h>

#include <limits>

namespace gdi::pictures {

bool roomFor(std::uint64_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() / 2) return false;
  // A writable private mapping is charged in full when it is made, and never touched here.
  void* p = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1,
                   0);
  if (p == MAP_FAILED) return false;
  ::munmap(p, static_cast<std::size_t>(bytes));
  return true;
}

}  // namespace gdi::pictures
