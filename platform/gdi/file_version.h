// What tells a file's content apart from an earlier one: a file that changed
// since a picture was read from it has another size, time or inode.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace gdi {

struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileVersion& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

inline std::optional<FileVersion> versionOf(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  return FileVersion{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

}  // namespace gdi
