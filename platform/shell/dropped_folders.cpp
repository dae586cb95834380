/*
 * Finds the DOS path of a host file, adding a drive when no mapped one covers it. The path is
 * first resolved to its real form, then tried on the present drives, and only then is its folder
 * mapped to a free letter. The handler is called once the mapping is in place.
 */
#include <stdlib.h>

#include "platform/kernel/drives.h"
#include "platform/shell/shell.h"

namespace shell {

namespace {

std::function<void(char, const std::string&)>& driveAddedHandler() {
  static std::function<void(char, const std::string&)> handler;
  return handler;
}

std::string realPath(const std::string& path) {
  // With a null buffer realpath allocates the result, which has to be freed here. It returns null
  // for a missing file, passed on as an empty string.
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return {};
  std::string result = resolved;
  free(resolved);
  return result;
}

}  // namespace

void setDriveAddedHandler(std::function<void(char letter, const std::string& hostDir)> handler) {
  driveAddedHandler() = std::move(handler);
}

std::optional<std::string> dosPathForDrop(const std::string& hostPath) {
  kernel::Drives& drives = kernel::Drives::system();
  std::string file = realPath(hostPath);
  if (file.empty()) return std::nullopt;
  if (auto dosPath = drives.toDosPath(file)) return dosPath;
  std::size_t slash = file.find_last_of('/');
  // For a file in the root, such as "/a.txt", the slash is at 0 and substr would give an empty
  // folder, so "/" is named outright; "/home/a.txt" gives "/home".
  std::string folder = slash == 0 ? "/" : file.substr(0, slash);
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (drives.isPresent(letter)) continue;
    drives.map(letter, folder);
    if (driveAddedHandler()) driveAddedHandler()(letter, folder);
    return drives.toDosPath(file);
  }
  return std::nullopt;
}

}  // namespace shell
