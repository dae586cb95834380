/*
 * Gives a dropped host file a DOS path, mapping its folder to a drive when no drive covers it yet.
 * dosPathForDrop works on the real path, so one folder reached by two spellings still gets one
 * drive. What it decides goes out through two process-wide handlers, which may be unset.
 */
#include <stdlib.h>
#include <unistd.h>

#include "platform/kernel/drives.h"
#include "platform/shell/shell.h"

namespace shell {

namespace {

std::function<void(char, const std::string&)>& driveAddedHandler() {
  static std::function<void(char, const std::string&)> handler;
  return handler;
}

std::function<void(const std::string&)>& dropNoticeHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

}  // namespace

std::string existingFile(const std::string& hostPath) {
  // With a null buffer realpath allocates the result, which must be released with free once it is
  // copied.
  char* resolved = realpath(hostPath.c_str(), nullptr);
  if (!resolved) return {};
  std::string result = resolved;
  free(resolved);
  return result;
}

void setDropNoticeHandler(std::function<void(const std::string& line)> handler) {
  dropNoticeHandler() = std::move(handler);
}

void tellDropNotice(const std::string& line) {
  if (dropNoticeHandler()) dropNoticeHandler()(line);
}

void setDriveAddedHandler(std::function<void(char letter, const std::string& hostDir)> handler) {
  driveAddedHandler() = std::move(handler);
}

std::optional<std::string> dosPathForDrop(const std::string& hostPath) {
  kernel::Drives& drives = kernel::Drives::system();
  std::string file = existingFile(hostPath);
  if (file.empty()) return std::nullopt;
  if (auto dosPath = drives.toDosPath(file)) return dosPath;
  // A resolved path is absolute, so a slash is always found. "/" and "/A.BMP" both give 0,
  // "/one/A.BMP" gives 4.
  std::size_t slash = file.find_last_of('/');
  // The root itself, or a file right in it: the whole host would be one drive.
  if (slash == 0) {
    tellDropNotice(file + " is not made a drive: a drive would show the whole of / (drop a file from a folder)");
    return std::nullopt;
  }
  std::string folder = file.substr(0, slash);
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (drives.isPresent(letter)) continue;
    drives.map(letter, folder);
    // A file the program cannot read is not taken: its drive is not kept for later starts.
    if (access(file.c_str(), R_OK) == 0 && driveAddedHandler()) driveAddedHandler()(letter, folder);
    // Asked again now that the folder is mapped: /one/A.BMP with /one on E: becomes E:\A.BMP.
    return drives.toDosPath(file);
  }
  tellDropNotice("no drive letter is free for " + folder + ", so " + file + " is not passed on");
  return std::nullopt;
}

}  // namespace shell
