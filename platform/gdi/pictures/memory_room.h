// Whether the process could take a block of memory now: the libraries that
// decode a whole picture abort or fail unclearly when they run out.
#pragma once

#include <cstdint>

namespace gdi::pictures {

// True when `bytes` of memory could be committed at once (the address-space
// limit and the system's commit limit allow it). Nothing stays taken.
bool roomFor(std::uint64_t bytes);

}  // namespace gdi::pictures
