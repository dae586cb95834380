// Pixels that a library hands over in pieces of rows, in any order, made
// into the rows of a part of the stored picture reduced by k x k averages,
// top to bottom. Only the reduced rows not yet whole are held.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/pictures/picture_source.h"

namespace gdi::pictures {

class ScatteredRows {
 public:
  // The sums of a box of this many pixels a side stay within 32 bits.
  static constexpr int kMaxReduction = 256;
  // `part` and `reduction` (at most kMaxReduction) as PictureSource::read takes them.
  ScatteredRows(const PictureRect& part, int reduction, const StoredRowSink& sink);

  // `count` pixels of stored row `y` from column `x`, R, G, B, A bytes each;
  // those outside the part are passed over.
  void add(int x, int y, int count, const std::uint8_t* rgba);

 private:
  struct Row {
    std::vector<std::uint32_t> sums;  // per reduced pixel: R x A, G x A, B x A, A
    std::int64_t filled = 0;          // stored pixels added
    std::vector<std::uint32_t> done;  // 0xAARRGGBB, once whole but not yet handed on
  };
  int boxRows(int row) const;
  void finish(Row& row, int index);

  PictureRect part_;
  int k_;
  int width_;  // of the reduced rows
  const StoredRowSink& sink_;
  std::vector<Row> rows_;
  int next_ = 0;
};

}  // namespace gdi::pictures
