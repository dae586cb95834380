// Drive letters mapped to host directories, the current drive and directories
// of each task, and the resolution of DOS paths to host files.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/dos_error.h"
#include "platform/kernel/dos_path.h"

namespace kernel {

using TaskId = int;

// A DOS path resolved on a drive.
struct ResolvedPath {
  DosError error = DosError::None;
  DosPath dosPath;       // normalised, each name as it is on disk where it exists
  std::string hostPath;  // UTF-8; for a missing last component, where it would be created
  bool exists = false;   // the last component exists on the host
  bool isDirectory = false;
  // The last component is a link leading outside every drive: it does not
  // exist, and it is not replaced by a new file either.
  bool leadsOutside = false;
};

class Drives {
 public:
  Drives() { reset(); }
  static Drives& system();

  // Back to the start state: only A:, present without a disk; every task forgotten.
  void reset();

  // Drive `letter` shows host directory `hostDir` (launcher option --drive L=DIR).
  void map(char letter, std::string hostDir);
  // Drive present, but no disk in it.
  void setNoDisk(char letter);
  void unmap(char letter);

  // Mapped or present without a disk.
  bool isPresent(char letter) const;
  // Present drives, in letter order (upper case).
  std::vector<char> presentDrives() const;
  // The host directory of a mapped drive.
  std::optional<std::string> hostRoot(char letter) const;
  // NotReady for an unmapped letter, a drive without a disk, or a missing host directory.
  DosError checkReady(char letter) const;

  // Current drive of a task; a task starts on C: in C:\WINDOWS.
  char currentDrive(TaskId task = 0) const;
  // Fails with NotReady when the drive cannot be read.
  DosError setCurrentDrive(char letter, TaskId task = 0);
  // Current directory of a drive for a task ("C:\WINDOWS", "A:\").
  DosPath currentDirectory(char letter, TaskId task = 0) const;
  // Of the current drive.
  DosPath currentDirectory(TaskId task = 0) const { return currentDirectory(currentDrive(task), task); }
  // Changes the current directory of the drive `dosPath` names (the current
  // drive stays); the directory must exist.
  DosError setCurrentDirectory(std::string_view dosPath, TaskId task = 0);
  // A task that ended: its next start is fresh again.
  void forgetTask(TaskId task);

  // Resolves a DOS path: every directory on the way must exist (PathNotFound),
  // the drive must be ready (NotReady). The last component may be missing.
  ResolvedPath resolve(std::string_view dosPath, TaskId task = 0) const;
  // Resolves an already normalised path.
  ResolvedPath resolve(const DosPath& path) const;

  // The DOS path of a host file that lies inside a mapped drive.
  std::optional<std::string> toDosPath(std::string_view hostPath) const;
  // True when the host file, its links followed, lies inside a mapped drive.
  bool holdsHostPath(const std::string& hostPath) const;

 private:
  struct Drive {
    bool noDisk = false;
    std::string hostDir;
  };
  struct TaskState {
    char drive = 'C';
    std::map<char, DosPath> directories;
  };
  // The drive whose folder holds the real path `file`, the deepest one when
  // drives nest, and that folder's real path.
  std::optional<std::pair<char, std::string>> driveHolding(const std::string& file) const;
  const TaskState& taskState(TaskId task) const;
  TaskState& taskState(TaskId task);

  std::map<char, Drive> drives_;
  std::map<TaskId, TaskState> tasks_;
};

// Host directory entries under the names a DOS program sees.
namespace host_names {
// The CP932 name of a host entry (UTF-8): the name itself when a DOS program
// can hold and round-trip it, otherwise a stable alias derived from it.
std::string dosNameOf(std::string_view hostName);
// True when `hostName` is shown under an alias.
bool needsAlias(std::string_view hostName);
}  // namespace host_names

}  // namespace kernel
