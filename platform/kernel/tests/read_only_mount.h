// A real read-only file system for tests: a tmpfs, filled and then remounted
// read-only, in a child process with user and mount namespaces of its own, so
// that no privilege is needed and nothing outside the child sees the mount.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace kernel::testing {

// What inReadOnlyMount returns when the system offers no such namespaces.
constexpr int kNoReadOnlyMount = 125;

// Runs `fill` on `dir` while it is writable, then `check` while it is read-only;
// returns check's result (0 for success), or kNoReadOnlyMount.
inline int inReadOnlyMount(const std::string& dir, const std::function<void()>& fill,
                           const std::function<int()>& check) {
  pid_t child = ::fork();
  if (child < 0) return kNoReadOnlyMount;
  if (child == 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kNoReadOnlyMount);
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tessivo-test", dir.c_str(), "tmpfs", 0, nullptr) != 0)
      ::_exit(kNoReadOnlyMount);
    fill();
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(kNoReadOnlyMount);
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace kernel::testing
