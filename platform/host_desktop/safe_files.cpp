/*
 * Puts files on the disk in two steps: the content goes to a scratch file beside the target and is
 * flushed, then the scratch gets the target's name. createOnce takes the name with link(), which
 * refuses an existing one, while replaceWithPng uses rename(), which replaces it. Errors are
 * thrown as Failure with the text of errno, so that value must be read before cleanup calls can
 * change it.
 */
#include "platform/host_desktop/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/gdi/png_file.h"
#include "platform/host_desktop/backend.h"

namespace host_desktop {

namespace {

std::string error(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// A name beside `path` that no other writer uses.
std::string scratchBeside(const std::string& path) { return path + ".tmp-" + std::to_string(getpid()); }

// Flushes a finished file to the disk before it is given its name.
bool syncFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  // close() comes first in the expression so that the descriptor is released even when the flush
  // failed.
  return close(fd) == 0 && ok;
}

}  // namespace

void makeFolder(const std::string& path) {
  // For "/a/b/c" this makes "/a", "/a/b" and then the whole path. The search starts at 1 because a
  // leading slash would otherwise give an empty first part.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) throw Failure(error("cannot create", part));
    if (slash == std::string::npos) return;
  }
}

bool createOnce(const std::string& path, const std::string& text) {
  const std::string scratch = scratchBeside(path);
  int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw Failure(error("cannot write", scratch));
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    // An interrupted write is tried again, and a short one goes on from `done`.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    std::string why = error("cannot write", scratch);
    unlink(scratch.c_str());
    throw Failure(why);
  }
  // A link never replaces a file that is there.
  const bool created = link(scratch.c_str(), path.c_str()) == 0;
  // Kept because unlink() may overwrite errno before it is tested below.
  const int linkError = errno;
  unlink(scratch.c_str());
  if (!created && linkError != EEXIST) {
    errno = linkError;
    throw Failure(error("cannot create", path));
  }
  return created;
}

void replaceWithPng(const std::string& path, const gdi::Surface& picture) {
  const std::string scratch = scratchBeside(path);
  // The order matters: the rename happens only once the PNG is complete and flushed, and a failure
  // before it leaves the old file in place.
  if (!gdi::writePng(picture, scratch, true) || !syncFile(scratch) || rename(scratch.c_str(), path.c_str()) != 0) {
    std::string why = error("cannot write", path);
    unlink(scratch.c_str());
    throw Failure(why);
  }
}

}  // namespace host_desktop
