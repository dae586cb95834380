// Files written on the host so that a crash or a full disk never leaves half
// of one in place of the whole.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace host_desktop {

// Files are written through scratch files beside them (kernel/scratch_files.h).

// Creates `path` with `text` unless it exists already (then false, and it is
// left as it is). Throws Failure when it cannot be written.
bool createOnce(const std::string& path, const std::string& text);

// Writes a PNG of `picture` in place of `path`, whole or not at all. Throws Failure.
void replaceWithPng(const std::string& path, const gdi::Surface& picture);

// Makes the folder (mode 0700) and its parents; throws Failure, also for a
// folder that is a link or that other users may write to.
void makeFolder(const std::string& path);

}  // namespace host_desktop
