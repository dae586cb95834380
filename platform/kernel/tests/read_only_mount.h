// A real read-only file system for tests: a tmpfs, filled and then remounted
// read-only (or a small one filled up: a full disk), in a child process with user and mount namespaces of its own, so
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

// What inReadOnlyMount and inFullMount return when the system offers no such namespaces.
constexpr int kNoReadOnlyMount = 125;

// Runs `fill` on a tmpfs of `size` (mount's "size=" text) mounted on `dir`,
// then `finish` on it, then `check`, in a child process; returns check's
// result (0 for success), or kNoReadOnlyMount.
inline int inOwnMount(const std::string& dir, const char* size, const std::function<void()>& fill,
                      const std::function<bool()>& finish, const std::function<int()>& check) {
  pid_t child = ::fork();
  if (child < 0) return kNoReadOnlyMount;
  if (child == 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kNoReadOnlyMount);
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    const std::string options = std::string("size=") + size;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tessivo-test", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
      ::_exit(kNoReadOnlyMount);
    fill();
    if (!finish()) ::_exit(kNoReadOnlyMount);
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `fill` on `dir` while it is writable, then `check` while it is read-only;
// returns check's result (0 for success), or kNoReadOnlyMount.
inline int inReadOnlyMount(const std::string& dir, const std::function<void()>& fill,
                           const std::function<int()>& check) {
  return inOwnMount(
      dir, "16m", fill, [&] { return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; },
      check);
}

// The same on a small disk that `fill` leaves with room for nothing more.
inline int inFullMount(const std::string& dir, const std::function<void()>& fill, const std::function<int()>& check) {
  return inOwnMount(
      dir, "1m", fill,
      [&] {
        std::ofstream filler(dir + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        return true;
      },
      check);
}

}  // namespace kernel::testing
