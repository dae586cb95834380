#include "platform/gdi/dib_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gdi {

const std::uint8_t* MemoryBytes::get(std::uint64_t offset, std::size_t count) {
  if (offset > bytes_.size() || count > bytes_.size() - offset) return nullptr;
  return bytes_.data() + offset;
}

FileBytes::~FileBytes() {
  if (fd_ >= 0) ::close(fd_);
}

ImageError FileBytes::open(const std::string& hostPath, std::uint64_t maxSize) {
  // Not blocking, so that a pipe is refused below instead of waiting for a writer.
  fd_ = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return ImageError::Unreadable;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return ImageError::Unreadable;
  size_ = static_cast<std::uint64_t>(st.st_size);
  if (size_ > maxSize) return ImageError::TooLarge;
  return ImageError::None;
}

const std::uint8_t* FileBytes::get(std::uint64_t offset, std::size_t count) {
  if (fd_ < 0 || offset > size_ || count > size_ - offset) return nullptr;
  if (offset >= windowStart_ && offset + count <= windowStart_ + windowLength_) {
    return window_.get() + (offset - windowStart_);
  }
  const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(std::max(count, kWindow), size_));
  if (length > capacity_) {
    window_ = std::make_unique_for_overwrite<std::uint8_t[]>(length);
    capacity_ = length;
  }
  // A reader going backwards (a bottom-up picture read top row first) finds
  // the rows before this one in the window too.
  const bool backwards = windowLength_ > 0 && offset < windowStart_;
  std::uint64_t start = backwards ? (offset + count > length ? offset + count - length : 0)
                                  : std::min<std::uint64_t>(offset, size_ - length);
  windowLength_ = 0;
  std::size_t got = 0;
  while (got < length) {
    ssize_t n = ::pread(fd_, window_.get() + got, length - got, static_cast<off_t>(start + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;  // a read error, or the file shrank
    got += static_cast<std::size_t>(n);
  }
  windowStart_ = start;
  windowLength_ = length;
  return window_.get() + (offset - start);
}

}  // namespace gdi
