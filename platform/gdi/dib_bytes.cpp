#include "platform/gdi/dib_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace gdi {

bool DibBytes::copyRuns(std::uint64_t first, std::uint64_t stride, std::size_t length, int count,
                        const std::function<std::uint8_t*(int)>& target) {
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* run = get(first + static_cast<std::uint64_t>(i) * stride, length);
    if (!run) return false;
    std::memcpy(target(i), run, length);
  }
  return true;
}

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

bool FileBytes::copyRuns(std::uint64_t first, std::uint64_t stride, std::size_t length, int count,
                         const std::function<std::uint8_t*(int)>& target) {
  if (fd_ < 0 || stride < length) return DibBytes::copyRuns(first, stride, length, count, target);
  // The bytes between runs go to one scratch piece, read over and over.
  std::vector<std::uint8_t> gap(static_cast<std::size_t>(stride - length));
  std::vector<iovec> pieces;
  for (int i = 0; i < count;) {
    pieces.clear();
    const int begin = i;
    for (; i < count && pieces.size() + 2 <= IOV_MAX; ++i) {
      if (i > begin && !gap.empty()) pieces.push_back({gap.data(), gap.size()});
      pieces.push_back({target(i), length});
    }
    std::size_t wanted = 0;
    for (const iovec& piece : pieces) wanted += piece.iov_len;
    const off_t at = static_cast<off_t>(first + static_cast<std::uint64_t>(begin) * stride);
    ssize_t n;
    do n = ::preadv(fd_, pieces.data(), static_cast<int>(pieces.size()), at);
    while (n < 0 && errno == EINTR);
    // A short read (a file that shrank, a signal) is done again piece by piece from here.
    if (n != static_cast<ssize_t>(wanted))
      return DibBytes::copyRuns(first + static_cast<std::uint64_t>(begin) * stride, stride, length, count - begin,
                                [&](int k) { return target(begin + k); });
  }
  return true;
}

}  // namespace gdi
