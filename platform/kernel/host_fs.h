// Host directories as the drives see them: entries under their DOS names,
// and host errors as DOS errors.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/dos_error.h"

namespace kernel::host_fs {

struct Entry {
  std::string hostName;  // UTF-8
  std::string dosName;   // CP932 (or alias)
  bool isDirectory = false;
  bool readOnly = false;
  bool hidden = false;  // host dot-files
  bool isLink = false;  // a symbolic link; the rest describes its target
  std::uint64_t size = 0;
};

// Which entries a listing keeps, by DOS name and kind; asked before the entry
// is looked at further whenever the directory itself tells its kind.
using EntryFilter = std::function<bool(std::string_view dosName, bool isDirectory)>;

// Entries of a host directory (links followed, dangling ones left out, "." and
// ".." left out) that `keep` accepts (all when empty), ordered by DOS name
// ignoring ASCII case. Empty and false when the directory cannot be read.
bool list(const std::string& hostDir, std::vector<Entry>& out, const EntryFilter& keep = {});

// The entry whose DOS name equals `dosName` ignoring ASCII case; an exact
// match wins over one that differs in case.
std::optional<Entry> find(const std::string& hostDir, std::string_view dosName);

std::string join(const std::string& dir, std::string_view name);
bool isDirectory(const std::string& hostPath);
// The permission bits give this process no write access, or there is no
// write bit at all (so a read-only file stays read-only for a privileged
// user too). The medium does not count: on a read-only one writes fail instead.
bool isReadOnly(const std::string& hostPath);

DosError fromErrno(int error);

// The host's wall clock in seconds, against which a directory's last change
// counts as settled and its names as fit to keep; tests set a clock of their
// own (nullptr: the real one).
using WallClock = std::int64_t (*)();
void setWallClock(WallClock clock);

}  // namespace kernel::host_fs
