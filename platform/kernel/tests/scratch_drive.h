// A fresh host directory mapped as drive C: with a WINDOWS directory, removed afterwards.
#pragma once

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/kernel/windows_dir.h"

namespace kernel::testing {

class ScratchDrive {
 public:
  ScratchDrive() {
    char pattern[] = "/tmp/tessivo-kernel-XXXXXX";
    root_ = mkdtemp(pattern);
    mkdir((root_ + "/WINDOWS").c_str(), 0755);
    Drives::system().reset();
    Drives::system().map('C', root_);
    WindowsDirectory::system().reset();
    Tasks::system().reset();
  }
  ~ScratchDrive() {
    Tasks::system().reset();
    Drives::system().reset();
    nftw(root_.c_str(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

  const std::string& root() const { return root_; }
  std::string host(const std::string& relative) const { return root_ + "/" + relative; }

  void write(const std::string& relative, const std::string& bytes) const {
    std::FILE* f = std::fopen(host(relative).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string read(const std::string& relative) const {
    std::string bytes;
    std::FILE* f = std::fopen(host(relative).c_str(), "rb");
    if (!f) return bytes;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
  }
  bool exists(const std::string& relative) const { return access(host(relative).c_str(), F_OK) == 0; }

 private:
  std::string root_;
};

}  // namespace kernel::testing
