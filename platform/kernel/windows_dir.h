// The Windows directory: where profile files without a directory live.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/win16.h"
#include "platform/kernel/dos_error.h"

// Copies the Windows directory ("C:\WINDOWS") and returns its length. When
// `size` is too small nothing is copied and the size needed, terminating zero
// included, is returned; 0 when the system has no Windows directory.
UINT GetWindowsDirectory(char* buffer, UINT size);
// The system directory, SYSTEM inside the Windows directory.
UINT GetSystemDirectory(char* buffer, UINT size);

namespace kernel {

class WindowsDirectory {
 public:
  static WindowsDirectory& system();
  // Back to C:\WINDOWS.
  void reset();
  // A DOS path, set by the launcher; "" means the system has none.
  void set(std::string dosPath);
  const std::string& dosPath() const { return dosPath_; }
  // The host directory, when its drive is mapped and the directory exists.
  std::optional<std::string> hostPath() const;
  // `name` inside the Windows directory, joined by one "\".
  std::string file(std::string_view name) const;

 private:
  std::string dosPath_ = "C:\\WINDOWS";
};

// A file looked for the way programs and sounds are: a name with a directory
// as it stands, a bare name in the current directory, the Windows directory
// and its SYSTEM directory; a name without an extension also with
// `extension` (".EXE") added.
struct FoundFile {
  std::optional<std::string> hostPath;
  // Why nothing was found where the name points: FileNotFound, PathNotFound, NotReady...
  DosError error = DosError::FileNotFound;
};
FoundFile findSystemFile(std::string_view name, std::string_view extension, int task);

// True when `path` names a drive or a directory.
bool hasDirectoryPart(std::string_view path);

// Copies `value` the way the directory calls do (see GetWindowsDirectory).
UINT copyDirectoryResult(const std::string& value, char* buffer, UINT size);

}  // namespace kernel
