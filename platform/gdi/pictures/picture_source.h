// What each format's decoder gives the picture decoder: the stored picture's
// size and orientation, then the rows of a part of it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/pictures/picture_decoder.h"

namespace gdi::pictures {

// The bytes of a picture: a host file or a block in memory.
class PictureInput {
 public:
  static constexpr std::uint64_t kMaxFileBytes = 1ull << 30;

  explicit PictureInput(std::span<const std::uint8_t> memory) : memory_(memory), size_(memory.size()) {}
  explicit PictureInput(std::string hostPath) : path_(std::move(hostPath)) {}
  PictureInput(const PictureInput&) = delete;
  PictureInput& operator=(const PictureInput&) = delete;
  ~PictureInput();

  // Unreadable when a file cannot be opened or is no regular file; TooLarge past kMaxFileBytes.
  ImageError open();
  std::uint64_t size() const { return size_; }
  const std::string& hostPath() const { return path_; }  // empty for memory
  std::span<const std::uint8_t> memory() const { return memory_; }
  // The first bytes (as many as there are, up to `count`).
  std::span<const std::uint8_t> head(std::size_t count);
  // A stream of the bytes from the start, owned by this input.
  FILE* stream();
  // All the bytes at once (a file is mapped); empty when they cannot be read.
  std::span<const std::uint8_t> all();

 private:
  std::span<const std::uint8_t> memory_;
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::vector<std::uint8_t> head_;
  FILE* stream_ = nullptr;
  void* mapped_ = nullptr;
};

// The stored picture, before its orientation is applied.
struct StoredPicture {
  int width = 0, height = 0;
  int orientation = 1;  // EXIF 1-8; anything else is 1
  BYTE bitsPixel = 24;
};

// Takes the rows of a stored part, top to bottom, each once: pixels
// 0xAARRGGBB, alpha 0xFF where opaque.
using StoredRowSink = std::function<void(const std::uint32_t* pixels)>;

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // Reads the header only; nothing of the picture's size is allocated yet.
  virtual ImageError open(PictureInput& input, StoredPicture& picture) = 0;
  // The largest reduction up to `wanted` the format does itself (1: none).
  virtual int ownReduction(int /*wanted*/) const { return 1; }
  // The rows of `part` (of the stored picture, its left and top multiples of
  // `reduction`, its right and bottom too or at the picture's edge) reduced
  // by `reduction`, one of ownReduction's: ceil(width / reduction) pixels a
  // row, ceil(height / reduction) rows.
  virtual ImageError read(const PictureRect& part, int reduction, const StoredRowSink& sink) = 0;
  // Whether its library decodes the whole picture before a first row comes.
  virtual bool decodesWhole() const { return false; }
  // Whether the memory the library holds while it decodes can be had now.
  virtual bool roomToDecode() const { return true; }
  // For a picture without transparency whose rows need no conversion past
  // their three bytes a pixel: the rows of `part` unreduced, each once in any
  // order, into the storage `target` gives for its index (blue, green, red),
  // the outcome in `error`. False, with nothing read, for any other.
  virtual bool readBgr(const PictureRect&, const std::function<std::uint8_t*(int)>&, ImageError&) { return false; }
};

// Sizes the decoders check before they allocate.
inline bool tooLarge(std::int64_t width, std::int64_t height) {
  return width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels;
}

}  // namespace gdi::pictures
