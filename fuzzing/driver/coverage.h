// Edge coverage from gcc's -fsanitize-coverage=trace-pc: every instrumented
// block reports its address, and the pair (previous block, this block) counts
// in a map of hit counters, as AFL keeps it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz::coverage {

constexpr std::size_t kMapSize = 1 << 18;

// Counters of the run under way; cleared by startRun().
std::uint8_t* map();
void startRun();
// True when the run reached an edge, or a count class of one, never seen
// before; the new ones count as seen from now on.
bool keepNewEdges();
// Edges seen by any run so far.
std::size_t edgesSeen();

}  // namespace fuzz::coverage
