// A fresh host directory mapped as drive C: with a WINDOWS directory, removed afterwards.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/kernel/windows_dir.h"

namespace kernel::testing {

// Sets up process-wide state, so two of these must not be alive at once: each constructor and
// destructor resets the same drive and task tables.
class ScratchDrive {
 public:
  ScratchDrive() {
    mkdir((root() + "/WINDOWS").c_str(), 0755);
    Drives::system().reset();
    // Mapping has to follow the reset, which would otherwise drop it again.
    Drives::system().map('C', root());
    WindowsDirectory::system().reset();
    Tasks::system().reset();
  }
  ~ScratchDrive() {
    // Held writes go out first, while C: is still mapped and its directory exists. The directory
    // itself goes last, because dir_ is destroyed after this body has run.
    flushHeldWrites();
    Tasks::system().reset();
    Drives::system().reset();
  }
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

  const std::string& root() const { return dir_.path(); }
  std::string host(const std::string& relative) const { return root() + "/" + relative; }

  void write(const std::string& relative, const std::string& bytes) const {
    std::FILE* f = std::fopen(host(relative).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string read(const std::string& relative) const {
    std::string bytes;
    std::FILE* f = std::fopen(host(relative).c_str(), "rb");
    // A missing file reads as an empty string, just like an empty one; use exists to tell them
    // apart.
    if (!f) return bytes;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
  }
  bool exists(const std::string& relative) const { return access(host(relative).c_str(), F_OK) == 0; }

 private:
  base::testing::TempDir dir_;
};

}  // namespace kernel::testing
