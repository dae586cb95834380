/*
 * Tests for and creates host folders, and builds the paths of the launcher's own settings files.
 */
#include "platform/boot/host_folders.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/kernel/xdg_folders.h"

namespace boot {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeDirectories(const std::string& path) {
  if (path.empty() || isDirectory(path)) return true;
  auto slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) return false;
  // EEXIST counts as success, as when another process makes the folder after the check above. On
  // other failures errno is left for the caller's message.
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string launcherConfigPath(const std::string& name) {
  std::string home = kernel::xdgConfigHome();
  return home.empty() ? "" : home + "/tessivo/" + name;
}

}  // namespace boot
