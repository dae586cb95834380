// A temporary directory for a test, removed with everything in it.
#pragma once

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace base::testing {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/tessivo_test_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    // FTW_DEPTH hands over a directory's contents before the directory itself, which remove() can
    // delete only when empty; FTW_PHYS deletes symbolic links rather than following them out of
    // the tree.
    nftw(
        path_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace base::testing
