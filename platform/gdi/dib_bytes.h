// The bytes a DIB decoder reads: a block in memory, or a file read piece by
// piece so that its bytes are never all held at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/gdi/bitmap_files.h"

namespace gdi {

class DibBytes {
 public:
  virtual ~DibBytes() = default;
  virtual std::uint64_t size() const = 0;
  // The `count` bytes at `offset`, valid until the next call; null when they
  // cannot be read. Callers check the range against size() first.
  virtual const std::uint8_t* get(std::uint64_t offset, std::size_t count) = 0;
  // Copies `count` runs of `length` bytes, run i from first + i * stride, to
  // where `target(i)` says; false when they cannot be read. Callers check the
  // range against size() first.
  virtual bool copyRuns(std::uint64_t first, std::uint64_t stride, std::size_t length, int count,
                        const std::function<std::uint8_t*(int)>& target);
};

class MemoryBytes final : public DibBytes {
 public:
  explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  const std::uint8_t* get(std::uint64_t offset, std::size_t count) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Reads through a window of the file that moves with the reader, either way.
class FileBytes final : public DibBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() override;

  // Unreadable when the file cannot be opened, TooLarge beyond `maxSize` bytes.
  ImageError open(const std::string& hostPath, std::uint64_t maxSize);
  std::uint64_t size() const override { return size_; }
  const std::uint8_t* get(std::uint64_t offset, std::size_t count) override;
  // Straight from the file into the targets, many runs a read.
  bool copyRuns(std::uint64_t first, std::uint64_t stride, std::size_t length, int count,
                const std::function<std::uint8_t*(int)>& target) override;

 private:
  static constexpr std::size_t kWindow = 64 * 1024;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::unique_ptr<std::uint8_t[]> window_;
  std::size_t capacity_ = 0;
  std::uint64_t windowStart_ = 0;
  std::size_t windowLength_ = 0;
};

}  // namespace gdi
