// Scratch files: a whole new content is written beside a file, then given its
// name. Each is made under a name nobody can guess, with O_EXCL (never
// through a link planted there), and holds its writer's process id, so that
// a later run can remove what a killed one left.
#pragma once

#include <string>

namespace kernel {

// Creates ".~NAME.PID-XXXXXX" beside `path` (mode 0600); its descriptor, or
// -1 with errno set. `scratch` gets its path.
int makeScratchBeside(const std::string& path, std::string& scratch);

// Removes the scratch files in `folder` whose run has ended.
void removeScratchOfEndedRuns(const std::string& folder);

// True while process `pid` runs.
bool processRuns(long pid);

}  // namespace kernel
