#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/gdi/pictures/picture_source.h"

namespace gdi::pictures {

PictureInput::~PictureInput() {
  if (stream_) std::fclose(stream_);
  if (mapped_) ::munmap(mapped_, static_cast<std::size_t>(size_));
  if (fd_ >= 0) ::close(fd_);
}

ImageError PictureInput::open() {
  if (path_.empty()) return ImageError::None;
  // Not blocking, so that a pipe is refused below instead of waiting for a writer.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return ImageError::Unreadable;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return ImageError::Unreadable;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return size_ > kMaxFileBytes ? ImageError::TooLarge : ImageError::None;
}

std::span<const std::uint8_t> PictureInput::head(std::size_t count) {
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_));
  if (path_.empty()) return memory_.first(count);
  if (head_.size() != count) {
    head_.resize(count);
    if (::pread(fd_, head_.data(), count, 0) != static_cast<ssize_t>(count)) head_.clear();
  }
  return head_;
}

FILE* PictureInput::stream() {
  if (stream_) {
    std::rewind(stream_);
    return stream_;
  }
  if (path_.empty()) {
    // A stream of no bytes cannot be made; it reads as one that ends at once.
    static const std::uint8_t nothing = 0;
    stream_ = fmemopen(const_cast<std::uint8_t*>(memory_.empty() ? &nothing : memory_.data()),
                       memory_.empty() ? 1 : memory_.size(), "rb");
    if (stream_ && memory_.empty()) std::fseek(stream_, 1, SEEK_SET);
    return stream_;
  }
  const int fd = ::dup(fd_);
  if (fd < 0) return nullptr;
  // Reads block from here on: the file is a regular one.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  stream_ = fdopen(fd, "rb");
  if (!stream_) ::close(fd);
  else std::rewind(stream_);
  return stream_;
}

std::span<const std::uint8_t> PictureInput::all() {
  if (path_.empty()) return memory_;
  if (size_ == 0) return {};
  if (!mapped_) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (p == MAP_FAILED) return {};
    mapped_ = p;
  }
  return {static_cast<const std::uint8_t*>(mapped_), static_cast<std::size_t>(size_)};
}

}  // namespace gdi::pictures
