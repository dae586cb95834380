/*
 * Opens, reads, writes and manages host files by DOS path and reports failures as DosError. A path
 * is first resolved to a host path; File then keeps one descriptor, which it reads through a
 * buffer, appends to directly, or uses to write a scratch file that close() renames over the
 * target. The first failed read or write stays in failed_ and is returned again by later calls, so
 * a broken write cannot be committed. Writes held back elsewhere are flushed before a file is
 * opened, deleted, renamed or tested for existence, so the disk is up to date by then. Written
 * bytes first pass FileFaults, which can cut them short.
 */
#include "platform/kernel/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/dir_search.h"
#include "platform/kernel/host_fs.h"
#include "platform/kernel/scratch_files.h"

namespace kernel {
namespace {

// Call it right after the failing system call, since another call, such as closing the descriptor,
// may change errno.
DosError lastError() { return host_fs::fromErrno(errno); }

mode_t creationMode() {
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A pipe or a device behind a DOS name is refused: opening one could wait for
// a writer, and reading one might never end.
DosError refuseNonRegular(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return DosError::None;
  return S_ISDIR(st.st_mode) ? DosError::CannotMake : DosError::NotAFile;
}

}  // namespace

DosError resolveForOpen(std::string_view dosPath, FileMode mode, TaskId task, std::string& hostPath) {
  ResolvedPath r = Drives::system().resolve(dosPath, task);
  if (r.error != DosError::None) return r.error;
  if (r.exists && r.isDirectory) return DosError::CannotMake;
  // A file that is still a held write has no host file yet; it may be opened for reading because
  // openHost() flushes it first.
  if (!r.exists && mode == FileMode::Read && !heldContent(r.hostPath)) return DosError::FileNotFound;
  if (r.leadsOutside) return DosError::AccessDenied;
  hostPath = r.hostPath;
  return DosError::None;
}

// The members start at their defaults, so the close() inside the assignment finds nothing open.
File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // A replacement this object was still writing is committed here and its result dropped; call
    // close() first where the error matters.
    close();
    open_ = std::exchange(other.open_, false);
    // The descriptor changes owner: with open_ false and fd_ at -1, the other object's destructor
    // neither closes it nor touches the scratch file.
    fd_ = std::exchange(other.fd_, -1);
    mode_ = other.mode_;
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    failed_ = std::exchange(other.failed_, DosError::None);
    buffer_ = std::move(other.buffer_);
    bufferPos_ = std::exchange(other.bufferPos_, 0);
    drained_ = std::exchange(other.drained_, false);
    size_ = std::exchange(other.size_, 0);
    written_ = std::exchange(other.written_, 0);
  }
  return *this;
}

// Commits a pending write just as close() does, but cannot report an error. Call abandon() first
// to discard it.
File::~File() { close(); }

DosError File::open(std::string_view dosPath, FileMode mode, TaskId task) {
  std::string hostPath;
  if (DosError e = resolveForOpen(dosPath, mode, task, hostPath); e != DosError::None) return e;
  return openHost(hostPath, mode);
}

DosError File::openHost(const std::string& hostPath, FileMode mode) {
  close();
  // What another part of the system holds for this file lands first.
  flushHeldWrite(hostPath);
  mode_ = mode;
  target_ = hostPath;
  failed_ = DosError::None;
  buffer_.clear();
  bufferPos_ = 0;
  drained_ = false;
  size_ = 0;
  written_ = 0;
  DosError e = mode == FileMode::Read    ? openForReading(hostPath)
               : mode == FileMode::Write ? openForWriting(hostPath)
                                         : openForAppending(hostPath);
  open_ = e == DosError::None;
  return e;
}

DosError File::openForReading(const std::string& hostPath) {
  // O_NONBLOCK keeps the open of a pipe from waiting for a writer. The kind is then checked on the
  // descriptor, so the file checked is the file read.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return lastError();
  struct stat st {};
  DosError kind = ::fstat(fd, &st) == 0 ? refuseNonRegular(st) : lastError();
  if (kind != DosError::None) {
    ::close(fd);
    return kind;
  }
  fd_ = fd;
  size_ = static_cast<std::size_t>(st.st_size);
  return DosError::None;
}

// Drops the consumed bytes, then appends up to 64 KiB, so positions counted from the start of
// buffer_ are void afterwards while those counted from bufferPos_ hold. A read of 0 bytes marks
// the end through drained_ and still returns None, so callers loop on drained_.
DosError File::fill() {
  if (failed_ != DosError::None) return failed_;
  buffer_.erase(0, bufferPos_);
  bufferPos_ = 0;
  char chunk[65536];
  while (true) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed_ = DosError::ReadFault;
    if (n == 0) drained_ = true;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return DosError::None;
  }
}

DosError File::openForWriting(const std::string& hostPath) {
  struct stat old {};
  const bool replacing = ::stat(hostPath.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return DosError::CannotMake;
  // Rename would replace a read-only file too; DOS refuses to write it.
  if (replacing && host_fs::isReadOnly(hostPath)) return DosError::AccessDenied;

  // The scratch file lies in the target's directory because a rename works only within one file
  // system.
  fd_ = makeScratchBeside(hostPath, temp_);
  if (fd_ < 0) {
    temp_.clear();
    return lastError();
  }
  ::fchmod(fd_, replacing ? (old.st_mode & 07777) : creationMode());
  return DosError::None;
}

DosError File::openForAppending(const std::string& hostPath) {
  // Asked before opening because the host lets a privileged user write a file that has no write
  // permission bit.
  if (host_fs::isReadOnly(hostPath)) return DosError::AccessDenied;
  struct stat existing {};
  // Checked before the open, since opening a pipe for writing could wait for a reader. A missing
  // file passes and is created below.
  if (::stat(hostPath.c_str(), &existing) == 0) {
    if (DosError e = refuseNonRegular(existing); e != DosError::None) return e;
  }
  fd_ = ::open(hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return lastError();
  struct stat st {};
  // Counting starts at the existing length, so size() gives the length of the whole file and not
  // just of what was added.
  if (::fstat(fd_, &st) == 0) written_ = static_cast<std::size_t>(st.st_size);
  return DosError::None;
}

DosError File::readLine(std::string& line) {
  line.clear();
  if (!open_ || mode_ != FileMode::Read) return DosError::InvalidHandle;
  // atEnd() is true after a failed read as well; failed_ tells that from a real end.
  if (atEnd()) return failed_ != DosError::None ? failed_ : DosError::EndOfFile;
  // LF is below the trail-byte range, so it always ends a line.
  std::size_t searched = 0;  // bytes after bufferPos_ known to hold no LF
  std::size_t end;
  while ((end = buffer_.find('\n', bufferPos_ + searched)) == std::string::npos && !drained_) {
    // Counted from bufferPos_ because fill() moves the unread bytes to the front. The next search
    // skips these bytes instead of scanning a long line again.
    searched = buffer_.size() - bufferPos_;
    // A CR LF pair may end a line of the longest length.
    if (searched > MaxLineLength + 1) return failed_ = DosError::TooLarge;
    if (DosError e = fill(); e != DosError::None) return e;
  }
  // With "AB\r\nC" buffered, end is 3 and next is 4; dropping the CR moves end to 2, so the line
  // is "AB". The next call finds no LF, drains the file and returns "C".
  std::size_t next = end == std::string::npos ? buffer_.size() : end + 1;
  if (end == std::string::npos) end = buffer_.size();
  // The first test keeps an empty line from looking at a byte before its own start.
  if (end > bufferPos_ && buffer_[end - 1] == '\r') --end;
  // Measured without the line end: 65536 bytes plus CR LF pass, 65537 plus LF fail. bufferPos_
  // stays put, so another readLine() meets the same line and fails again.
  if (end - bufferPos_ > MaxLineLength) return failed_ = DosError::TooLarge;
  line.assign(buffer_, bufferPos_, end - bufferPos_);
  bufferPos_ = next;
  return DosError::None;
}

DosError File::read(std::string& bytes, std::size_t count) {
  bytes.clear();
  if (!open_ || mode_ != FileMode::Read) return DosError::InvalidHandle;
  // Bytes left over from readLine() are used first. A count of npos is never reached, so the loop
  // runs until the file is drained.
  while (buffer_.size() - bufferPos_ < count && !drained_) {
    if (DosError e = fill(); e != DosError::None) return e;
  }
  bytes.assign(buffer_, bufferPos_, count);
  bufferPos_ += bytes.size();
  return DosError::None;
}

// May read from the disk to find out. A failed read also counts as the end, so a loop on atEnd()
// stops.
bool File::atEnd() {
  if (mode_ != FileMode::Read) return true;
  while (bufferPos_ >= buffer_.size() && !drained_) {
    if (fill() != DosError::None) return true;
  }
  return bufferPos_ >= buffer_.size();
}

std::size_t File::size() const { return mode_ == FileMode::Read ? size_ : written_; }

DosError File::write(std::string_view bytes) {
  if (!open_ || mode_ == FileMode::Read) return DosError::InvalidHandle;
  if (failed_ != DosError::None) return failed_;
  DosError fault = DosError::None;
  // When a fault is armed, the bytes it still allows are written first and the error is set after
  // them, as on a disk that fills up midway.
  std::size_t allowed = FileFaults::system().admit(bytes.size(), fault);
  std::string_view rest = bytes.substr(0, allowed);
  while (!rest.empty()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed_ = lastError();
    // The host may take fewer bytes than asked; the rest goes in the next round.
    rest.remove_prefix(static_cast<std::size_t>(n));
    written_ += static_cast<std::size_t>(n);
  }
  return failed_ = fault;
}

DosError File::writeLine(std::string_view line) {
  if (DosError e = write(line); e != DosError::None) return e;
  return write("\r\n");
}

DosError File::close() {
  if (!open_) return DosError::None;
  // A read that failed has said so already; closing the file cannot fail.
  DosError result = mode_ == FileMode::Read ? DosError::None : failed_;
  if (fd_ >= 0) {
    // The data reaches the disk before the rename, so that a crash leaves the
    // old file or the new one, never an empty one. The directory is not
    // synced: a rename lost in a crash leaves the old file, whole.
    if (mode_ != FileMode::Read && result == DosError::None && ::fdatasync(fd_) != 0) result = lastError();
    if (::close(fd_) != 0 && result == DosError::None) result = lastError();
    // Cleared even when close fails, because the number may already belong to another open file.
    fd_ = -1;
  }
  if (mode_ == FileMode::Write) {
    // Reached with the data synced and the descriptor closed. Any earlier error skips the rename,
    // and a failed rename also removes the scratch file, so the target keeps its old content.
    if (result == DosError::None && ::rename(temp_.c_str(), target_.c_str()) != 0) result = lastError();
    if (result != DosError::None) ::unlink(temp_.c_str());
  }
  release();
  return result;
}

// In Append mode the bytes already written stay in the file; only a replacement can be discarded.
void File::abandon() {
  if (!open_) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (mode_ == FileMode::Write) ::unlink(temp_.c_str());
  release();
}

// mode_ and written_ are left alone, so size() still gives the written length after close().
void File::release() {
  open_ = false;
  temp_.clear();
  buffer_.clear();
  bufferPos_ = 0;
  drained_ = false;
  size_ = 0;
  failed_ = DosError::None;
}

DosError readWholeFile(std::string_view dosPath, std::string& bytes, TaskId task, std::size_t maxBytes) {
  bytes.clear();
  File f;
  if (DosError e = f.open(dosPath, FileMode::Read, task); e != DosError::None) return e;
  if (f.size() > maxBytes) return DosError::TooLarge;
  // One byte past the limit tells a file that grew since it was opened.
  std::size_t wanted = maxBytes == std::string::npos ? maxBytes : maxBytes + 1;
  if (DosError e = f.read(bytes, wanted); e != DosError::None) return e;
  // With maxBytes 100, 101 bytes are asked for, and getting all 101 means the file is too large.
  // npos is passed on as it is, since adding one would wrap to 0.
  if (bytes.size() > maxBytes) {
    bytes.clear();
    return DosError::TooLarge;
  }
  return DosError::None;
}

DosError replaceWholeFile(std::string_view dosPath, std::string_view bytes, TaskId task) {
  std::string hostPath;
  if (DosError e = resolveForOpen(dosPath, FileMode::Write, task, hostPath); e != DosError::None) return e;
  return replaceHostFile(hostPath, bytes);
}

DosError replaceHostFile(const std::string& hostPath, std::string_view bytes) {
  File f;
  if (DosError e = f.openHost(hostPath, FileMode::Write); e != DosError::None) return e;
  if (DosError e = f.write(bytes); e != DosError::None) {
    f.abandon();
    return e;
  }
  // Errors of the sync, the close and the rename show up only here, so None means the new file is
  // in place.
  return f.close();
}

DosError deleteFiles(std::string_view dosPattern, TaskId task) {
  flushHeldWrites();
  DirSearch search = searchDirectory(dosPattern, ATTR_NORMAL, task);
  if (search.error == DosError::NoMoreFiles) return DosError::FileNotFound;
  if (search.error != DosError::None) return search.error;
  for (const DirEntry& entry : search.entries) {
    // The host's unlink asks for write permission on the directory, not on the file, so the
    // attribute must be tested here. Files deleted earlier in the loop stay deleted when a later
    // one is refused.
    if (entry.attributes & ATTR_READONLY) return DosError::AccessDenied;
    ResolvedPath r = Drives::system().resolve(search.directory.child(entry.name));
    if (r.error != DosError::None) return r.error;
    if (::unlink(r.hostPath.c_str()) != 0) return lastError();
  }
  return DosError::None;
}

bool fileExists(std::string_view dosPath, TaskId task) {
  flushHeldWrites();
  ResolvedPath r = Drives::system().resolve(dosPath, task);
  return r.error == DosError::None && r.exists && !r.isDirectory;
}

DosError makeDirectory(std::string_view dosPath, TaskId task) {
  ResolvedPath r = Drives::system().resolve(dosPath, task);
  if (r.error != DosError::None) return r.error;
  if (r.leadsOutside) return DosError::AccessDenied;
  if (r.exists || r.dosPath.isRoot()) return DosError::CannotMake;
  return ::mkdir(r.hostPath.c_str(), 0777) == 0 ? DosError::None : lastError();
}

DosError removeDirectory(std::string_view dosPath, TaskId task) {
  // A held file that belongs in this directory must land first, or the directory would look empty.
  flushHeldWrites();
  ResolvedPath r = Drives::system().resolve(dosPath, task);
  if (r.error != DosError::None) return r.error;
  if (!r.exists || !r.isDirectory) return DosError::PathNotFound;
  if (r.dosPath.isRoot()) return DosError::CannotMake;
  if (::rmdir(r.hostPath.c_str()) == 0) return DosError::None;
  // Hosts may report a directory that is not empty as EEXIST, which fromErrno() would turn into
  // FileExists.
  return errno == EEXIST ? DosError::DirectoryNotEmpty : lastError();
}

DosError renamePath(std::string_view from, std::string_view to, TaskId task) {
  flushHeldWrites();
  const Drives& drives = Drives::system();
  ResolvedPath source = drives.resolve(from, task);
  if (source.error != DosError::None) return source.error;
  ResolvedPath target = drives.resolve(to, task);
  if (target.error != DosError::None) return target.error;
  // The DOS drives are compared because two of them may share one host file system, where the
  // rename would succeed.
  if (source.dosPath.drive != target.dosPath.drive) return DosError::NotSameDevice;
  if (!source.exists) return DosError::FileNotFound;
  // The host's rename would silently replace an existing file.
  if (target.exists) return DosError::FileExists;
  if (target.leadsOutside) return DosError::AccessDenied;
  return ::rename(source.hostPath.c_str(), target.hostPath.c_str()) == 0 ? DosError::None : lastError();
}

FileFaults& FileFaults::system() {
  static FileFaults faults;
  return faults;
}

void FileFaults::failAfterBytes(std::size_t bytesAllowed, DosError error) {
  armed_ = true;
  remaining_ = bytesAllowed;
  error_ = error;
}

void FileFaults::reset() { *this = FileFaults(); }

// After failAfterBytes(10), a write of 6 leaves 4; another of 6 is allowed 4 and sets the error.
// From then on each write of at least one byte fails until reset(). When all bytes fit, error is
// left untouched, so the caller must set it to None beforehand.
std::size_t FileFaults::admit(std::size_t count, DosError& error) {
  if (!armed_) return count;
  if (count <= remaining_) {
    remaining_ -= count;
    return count;
  }
  std::size_t allowed = remaining_;
  remaining_ = 0;
  error = error_;
  return allowed;
}

}  // namespace kernel
