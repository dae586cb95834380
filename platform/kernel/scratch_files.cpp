/*
 * Makes scratch files whose names tell who wrote them, and clears away those whose writer is gone.
 * makeScratchBeside and writerOf must agree on the form of the name, or leftovers are no longer
 * recognized.
 */
#include "platform/kernel/scratch_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kernel {

namespace {

constexpr char kScratchStart[] = ".~";

// The writer of scratch file `name`; 0 when the name is none.
long writerOf(const std::string& name) {
  if (!name.starts_with(kScratchStart)) return 0;
  // Both marks are sought from the end, as NAME may hold them too: ".~a-b.ini.123-Ab3dEf" gives
  // 123. The 7 is the dash and mkostemp's six characters.
  const std::size_t dash = name.rfind('-'), dot = name.rfind('.', dash);
  if (dash == std::string::npos || dot == std::string::npos || name.size() - dash != 7) return 0;
  char* end = nullptr;
  const long pid = std::strtol(name.c_str() + dot + 1, &end, 10);
  return end == name.c_str() + dash ? pid : 0;
}

}  // namespace

// Signal 0 only probes; EPERM means the process exists under another user.
bool processRuns(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

int makeScratchBeside(const std::string& path, std::string& scratch) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  scratch = dir + "/" + kScratchStart + name + "." + std::to_string(getpid()) + "-XXXXXX";
  return mkostemp(scratch.data(), O_CLOEXEC);
}

void removeScratchOfEndedRuns(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const long writer = writerOf(entry->d_name);
    if (writer > 0 && !processRuns(writer)) unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace kernel
