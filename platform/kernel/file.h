// Files on the drives: sequential text files with CR LF lines, whole-file
// reads and atomic rewrites, delete, existence, directories.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/kernel/dos_error.h"
#include "platform/kernel/drives.h"

namespace kernel {

enum class FileMode {
  Read,    // the file must exist
  Write,   // replaces the file when closed; the old one stays until then
  Append,  // writes at the end; creates the file when missing
};

// An open file. A file opened for Read is read as far as asked, never taken
// whole. A file opened for Write is written to a temporary file in the
// same directory and renamed over the target on close, so a failure midway
// never destroys the old file. Move-only; the destructor closes.
class File {
 public:
  // The longest line readLine takes, 64 KiB: a hundred times the longest path
  // a line of a list or a profile holds. A longer line is no text line.
  static constexpr std::size_t MaxLineLength = 64 * 1024;

  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  DosError open(std::string_view dosPath, FileMode mode, TaskId task = 0);
  // Opens a host file directly (used where the caller already resolved it).
  DosError openHost(const std::string& hostPath, FileMode mode);
  bool isOpen() const { return open_; }
  FileMode mode() const { return mode_; }

  // Reading. A line ends at CR LF or LF; a last line without an end counts.
  // EndOfFile when nothing is left; TooLarge for a line longer than
  // MaxLineLength, after which the file reads no further.
  DosError readLine(std::string& line);
  // Up to `count` bytes; fewer at the end.
  DosError read(std::string& bytes, std::size_t count);
  bool atEnd();
  // Total size in bytes.
  std::size_t size() const;

  // Writing.
  DosError write(std::string_view bytes);
  DosError writeLine(std::string_view line);  // adds CR LF

  // Commits a write (sync the data, rename) and closes. After a failed write
  // the temporary file is discarded, the old file stays, and the first error
  // is returned.
  DosError close();
  // Discards what was written (Write mode) and closes.
  void abandon();

 private:
  DosError openForReading(const std::string& hostPath);
  DosError openForWriting(const std::string& hostPath);
  DosError openForAppending(const std::string& hostPath);
  // Reads the next chunk into the buffer, dropping what was consumed.
  DosError fill();
  void release();

  bool open_ = false;
  int fd_ = -1;
  FileMode mode_ = FileMode::Read;
  std::string target_;  // host path
  std::string temp_;    // host path of the replacement (Write)
  DosError failed_ = DosError::None;
  std::string buffer_;  // the part read and not yet consumed, from bufferPos_ (Read)
  std::size_t bufferPos_ = 0;
  bool drained_ = false;  // the whole file is in the buffer (Read)
  std::size_t size_ = 0;  // bytes in the file when opened (Read)
  std::size_t written_ = 0;
};

// Resolves `dosPath` for opening in `mode`: the host path or the error.
DosError resolveForOpen(std::string_view dosPath, FileMode mode, TaskId task, std::string& hostPath);

// Reads a whole file; TooLarge, reading nothing, when it holds more than `maxBytes`.
DosError readWholeFile(std::string_view dosPath, std::string& bytes, TaskId task = 0,
                       std::size_t maxBytes = std::string::npos);
// Replaces a whole file atomically (temporary file, data sync, rename). A
// read-only target stays as it is (AccessDenied).
DosError replaceWholeFile(std::string_view dosPath, std::string_view bytes, TaskId task = 0);
// The same for a host path.
DosError replaceHostFile(const std::string& hostPath, std::string_view bytes);

// Deletes the files `dosPattern` matches (wildcards allowed, as Kill does);
// FileNotFound when none matches.
DosError deleteFiles(std::string_view dosPattern, TaskId task = 0);
// True when a file (not a directory) of that path exists.
bool fileExists(std::string_view dosPath, TaskId task = 0);
DosError makeDirectory(std::string_view dosPath, TaskId task = 0);
DosError removeDirectory(std::string_view dosPath, TaskId task = 0);
// Renames or moves a file or directory on one drive (NotSameDevice across drives).
DosError renamePath(std::string_view from, std::string_view to, TaskId task = 0);

// Fault injection for tests: writes fail as on a full disk, until reset.
class FileFaults {
 public:
  static FileFaults& system();
  // The write that would pass `bytesAllowed` more bytes fails with `error`
  // after writing only up to that limit.
  void failAfterBytes(std::size_t bytesAllowed, DosError error = DosError::DiskFull);
  void reset();
  // Called by every write: how many of `count` bytes may go; `error` is set when not all.
  std::size_t admit(std::size_t count, DosError& error);
  // The error a write of `count` bytes would meet now, without counting it as written.
  DosError wouldFail(std::size_t count) const { return armed_ && count > remaining_ ? error_ : DosError::None; }

 private:
  bool armed_ = false;
  std::size_t remaining_ = 0;
  DosError error_ = DosError::None;
};

}  // namespace kernel
