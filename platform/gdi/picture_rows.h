// A picture read a row at a time, so that whoever takes it need not hold a
// copy of it whole beside the one its owner keeps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/gdi/surface.h"

namespace gdi {

class PictureRows {
 public:
  // Writes row `y`'s width() pixels (0x00RRGGBB) to `out`.
  using ReadRow = std::function<void(int y, std::uint32_t* out)>;

  PictureRows() = default;
  PictureRows(std::nullptr_t) {}
  // The rows of a whole picture, which must outlive this; null: none.
  PictureRows(const Surface* whole) {
    if (!whole) return;
    width_ = whole->width;
    height_ = whole->height;
    read_ = [whole](int y, std::uint32_t* out) {
      std::copy_n(&whole->pixels[static_cast<std::size_t>(y) * whole->width], whole->width, out);
    };
  }
  PictureRows(int width, int height, ReadRow read) : width_(width), height_(height), read_(std::move(read)) {}

  // False for no picture at all (one of no pixels is still a picture).
  explicit operator bool() const { return static_cast<bool>(read_); }
  int width() const { return width_; }
  int height() const { return height_; }
  void readRow(int y, std::uint32_t* out) const { read_(y, out); }

  Surface whole() const {
    Surface picture(width_, height_);
    for (int y = 0; y < height_; ++y) readRow(y, &picture.pixels[static_cast<std::size_t>(y) * width_]);
    return picture;
  }

 private:
  int width_ = 0, height_ = 0;
  ReadRow read_;
};

}  // namespace gdi
