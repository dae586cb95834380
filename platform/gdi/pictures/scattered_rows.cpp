/*
 * Sums incoming pixels into k x k boxes and hands the averaged rows to the sink in order. Each
 * piece is clipped to the part and its pixels counted; when a row's count is full, the row is
 * averaged and whatever is whole from the top on is delivered. A pixel must not come twice while
 * its row is unfinished, since the count cannot tell repeats apart.
 */
#include "platform/gdi/pictures/scattered_rows.h"

#include <algorithm>

namespace gdi::pictures {

// The sink is kept by reference, so it must outlive this object.
ScatteredRows::ScatteredRows(const PictureRect& part, int reduction, const StoredRowSink& sink)
    : part_(part),
      k_(reduction),
      width_((part.width + reduction - 1) / reduction),
      sink_(sink),
      rows_(static_cast<std::size_t>((part.height + reduction - 1) / reduction)) {}

// The last row may cover less: a part 10 high with k = 4 has boxes of 4, 4 and 2 rows.
int ScatteredRows::boxRows(int row) const { return std::min(k_, part_.height - row * k_); }

void ScatteredRows::add(int x, int y, int count, const std::uint8_t* rgba) {
  if (y < part_.top || y >= part_.top + part_.height) return;
  const int from = std::max(x, part_.left), to = std::min(x + count, part_.left + part_.width);
  if (from >= to) return;
  const int index = (y - part_.top) / k_;
  Row& row = rows_[static_cast<std::size_t>(index)];
  // done is emptied again once a row is handed on; from then on the count alone turns late pixels
  // away.
  if (!row.done.empty() || row.filled >= static_cast<std::int64_t>(part_.width) * boxRows(index)) return;
  if (row.sums.empty()) row.sums.assign(static_cast<std::size_t>(width_) * 4, 0);
  const std::uint8_t* p = rgba + static_cast<std::size_t>(from - x) * 4;
  for (int u = from - part_.left; u < to - part_.left; ++u, p += 4) {
    std::uint32_t* s = &row.sums[static_cast<std::size_t>(u / k_) * 4];
    const std::uint32_t a = p[3];
    s[0] += p[0] * a;
    s[1] += p[1] * a;
    s[2] += p[2] * a;
    s[3] += a;
  }
  row.filled += to - from;
  if (row.filled == static_cast<std::int64_t>(part_.width) * boxRows(index)) finish(row, index);
}

// Averages the colours weighted by their alpha, so that a box composited
// over the background is the average of its pixels composited one by one.
void ScatteredRows::finish(Row& row, int index) {
  row.done.resize(static_cast<std::size_t>(width_));
  const int rows = boxRows(index);
  for (int i = 0; i < width_; ++i) {
    const std::uint32_t* s = &row.sums[static_cast<std::size_t>(i) * 4];
    const std::uint32_t n = static_cast<std::uint32_t>(std::min(k_, part_.width - i * k_) * rows);
    const std::uint32_t a = s[3];
    if (a == 0) {
      row.done[i] = 0;
      continue;
    }
    auto colour = [&](int c) { return static_cast<std::uint32_t>((std::uint64_t{s[c]} + a / 2) / a); };
    // Alpha is averaged over all n pixels, colour over the alpha sum. One opaque red pixel among
    // three clear ones gives alpha (255 + 2) / 4 = 64 and red 255, so 0x40FF0000.
    row.done[i] = ((a + n / 2) / n) << 24 | colour(0) << 16 | colour(1) << 8 | colour(2);
  }
  row.sums = {};
  // Rows may finish out of order; a whole one waits until those above it are whole.
  while (next_ < static_cast<int>(rows_.size()) && !rows_[static_cast<std::size_t>(next_)].done.empty()) {
    Row& ready = rows_[static_cast<std::size_t>(next_++)];
    sink_(ready.done.data());
    ready.done = {};
  }
}

}  // namespace gdi::pictures
