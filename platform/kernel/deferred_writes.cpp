#include "platform/kernel/deferred_writes.h"

#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/kernel/ending_signals.h"
#include "platform/kernel/file.h"
#include "platform/kernel/host_fs.h"

namespace kernel {

namespace {

std::map<std::string, std::string>& held() {
  static std::map<std::string, std::string> files;
  return files;
}

// While writes are held, the signals that end a process wait: one that
// arrives then ends it once what is held is on disk. Where one thread takes
// them (the launcher), they never end it by themselves.
void holdEndingSignals(bool hold) {
  if (endingSignalsTaken()) return;
  const sigset_t ending = endingSignalSet();
  pthread_sigmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &ending, nullptr);
}

void write(const std::string& hostPath, const std::string& bytes) {
  if (DosError e = replaceHostFile(hostPath, bytes); e != DosError::None)
    std::fprintf(stderr, "tessivo: %s could not be written (DOS error %d); it stays as it was\n", hostPath.c_str(),
                 static_cast<int>(e));
}

// What a replacement of the file by `bytes` would meet now, short of writing
// it: a read-only file or medium, too little room, a fault a test injected.
DosError writable(const std::string& hostPath, std::size_t bytes) {
  if (host_fs::isReadOnly(hostPath)) return DosError::AccessDenied;
  const std::string dir = hostPath.substr(0, std::max<std::size_t>(hostPath.rfind('/'), 1));
  if (::access(dir.c_str(), W_OK) != 0) return host_fs::fromErrno(errno);
  struct statvfs disk {};
  if (::statvfs(dir.c_str(), &disk) == 0) {
    if (disk.f_flag & ST_RDONLY) return DosError::WriteProtected;
    // The new file is written beside the old one before it takes its place.
    if (static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < bytes + 4096) return DosError::DiskFull;
  }
  return FileFaults::system().wouldFail(bytes);
}

}  // namespace

DosError replaceWholeFileLater(std::string_view dosPath, std::string bytes, TaskId task) {
  std::string hostPath;
  if (DosError e = resolveForOpen(dosPath, FileMode::Write, task, hostPath); e != DosError::None) return e;
  if (DosError e = writable(hostPath, bytes.size()); e != DosError::None) return e;
  static const bool flushAtExit = std::atexit(flushHeldWrites) == 0;
  (void)flushAtExit;
  if (held().empty()) holdEndingSignals(true);
  held()[hostPath] = std::move(bytes);
  return DosError::None;
}

const std::string* heldContent(const std::string& hostPath) {
  auto it = held().find(hostPath);
  return it == held().end() ? nullptr : &it->second;
}

void flushHeldWrite(const std::string& hostPath) {
  auto it = held().find(hostPath);
  if (it == held().end()) return;
  std::string bytes = std::move(it->second);
  held().erase(it);
  write(hostPath, bytes);
  if (held().empty()) holdEndingSignals(false);
}

void flushHeldWrites() {
  if (held().empty()) return;
  std::map<std::string, std::string> files = std::move(held());
  held().clear();
  for (const auto& [hostPath, bytes] : files) write(hostPath, bytes);
  holdEndingSignals(false);
}

}  // namespace kernel
