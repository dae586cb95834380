#include "platform/host_desktop/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/gdi/png_file.h"
#include "platform/host_desktop/backend.h"
#include "platform/kernel/scratch_files.h"

namespace host_desktop {

namespace {

std::string error(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// A new file beside `path`, removed unless kept.
struct Scratch {
  std::string path;
  int fd = -1;

  explicit Scratch(const std::string& beside) {
    fd = kernel::makeScratchBeside(beside, path);
    if (fd < 0) {
      path.clear();
      throw Failure(error("cannot write", beside));
    }
  }
  ~Scratch() {
    if (fd >= 0) close(fd);
    if (!path.empty()) unlink(path.c_str());
  }
  // Flushed to the disk and closed; false when either fails.
  bool finish() {
    bool ok = fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    fd = -1;
    return ok;
  }
  // Given its name; from then on it is the file, not scratch.
  void keep() { path.clear(); }
};

}  // namespace

void makeFolder(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // The folder of the files itself is this user's alone.
    const mode_t mode = slash == std::string::npos ? 0700 : 0755;
    if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) throw Failure(error("cannot create", part));
    if (slash == std::string::npos) break;
  }
  // Nothing is written through a link, nor where another user may plant one.
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) throw Failure(error("cannot create", path));
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 0022))
    throw Failure(path + " is not a folder of this user's own (a link, or writable by others)");
}

bool createOnce(const std::string& path, const std::string& text) {
  Scratch scratch(path);
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = write(scratch.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (!scratch.finish() || !ok) throw Failure(error("cannot write", scratch.path));
  // A link never replaces a file that is there (nor follows a link there).
  if (link(scratch.path.c_str(), path.c_str()) == 0) return true;
  if (errno != EEXIST) throw Failure(error("cannot create", path));
  return false;
}

void replaceWithPng(const std::string& path, const gdi::Surface& picture) {
  Scratch scratch(path);
  // Readable as pictures are: its folder keeps other users out.
  fchmod(scratch.fd, 0644);
  // rename replaces whatever has the name, a link too, and follows none.
  if (!gdi::writePngTo(picture, scratch.fd, true) || !scratch.finish() ||
      rename(scratch.path.c_str(), path.c_str()) != 0)
    throw Failure(error("cannot write", path));
  scratch.keep();
}

}  // namespace host_desktop
