#include "platform/gdi/resample.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace gdi {

namespace {

// Weights are fixed point; those of one destination pixel sum to kOne exactly.
constexpr int kShift = 14;
constexpr std::uint32_t kOne = 1u << kShift;

// The source pixels one destination pixel is made of, along one axis.
struct Taps {
  std::vector<int> first;   // a destination index's first source index
  std::vector<int> offset;  // where its weights start in `weights`
  std::vector<std::uint32_t> weights;
  int count(int i) const { return offset[i + 1] - offset[i]; }
};

// Destination indexes `from`..`from + length - 1` of `source` pixels scaled to
// `scaled`. Reducing, each takes the source pixels it covers, by how much of
// each (in units of 1/scaled of a source pixel); enlarging, its two nearest
// by distance to its centre, clamped at the edges.
Taps tapsFor(int source, int scaled, int from, int length) {
  Taps t;
  t.first.resize(length);
  t.offset.reserve(length + 1);
  t.offset.push_back(0);
  const std::int64_t s = source, d = scaled;
  auto add = [&](std::vector<std::int64_t>& parts, std::int64_t total) {
    // Rounded so that the sum is kOne: the largest part takes the remainder.
    std::uint32_t sum = 0;
    std::size_t largest = 0;
    const std::size_t base = t.weights.size();
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const auto w = static_cast<std::uint32_t>((parts[k] * kOne + total / 2) / total);
      t.weights.push_back(w);
      sum += w;
      if (parts[k] > parts[largest]) largest = k;
    }
    t.weights[base + largest] += kOne - sum;
    t.offset.push_back(static_cast<int>(t.weights.size()));
  };
  std::vector<std::int64_t> parts;
  for (int n = 0; n < length; ++n) {
    const std::int64_t i = from + n;
    parts.clear();
    if (scaled < source) {
      // Destination pixel i covers [i * s, (i + 1) * s) in units where a source pixel is d wide.
      const std::int64_t begin = i * s, end = begin + s;
      const std::int64_t j0 = begin / d, j1 = (end - 1) / d;
      t.first[n] = static_cast<int>(j0);
      for (std::int64_t j = j0; j <= j1; ++j) parts.push_back(std::min(end, (j + 1) * d) - std::max(begin, j * d));
      add(parts, s);
    } else {
      // The centre of i in source pixels is ((2i + 1) s - d) / 2d.
      const std::int64_t centre = (2 * i + 1) * s - d, unit = 2 * d;
      const std::int64_t j0 = centre < 0 ? 0 : centre / unit, fraction = centre < 0 ? 0 : centre % unit;
      t.first[n] = static_cast<int>(j0);
      if (fraction == 0 || j0 + 1 >= s) {
        parts.push_back(1);
        add(parts, 1);
      } else {
        parts.push_back(unit - fraction);
        parts.push_back(fraction);
        add(parts, unit);
      }
    }
  }
  return t;
}

}  // namespace

// Where the processor has wider vectors, the loops use them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void resample(const PictureRows& source, const ScaledWindow& w, std::uint32_t* out, std::size_t stride) {
  if (!source || source.width() <= 0 || source.height() <= 0 || w.width <= 0 || w.height <= 0) return;
  const Taps columns = tapsFor(source.width(), w.scaledWidth, w.left, w.width);
  const Taps rows = tapsFor(source.height(), w.scaledHeight, w.top, w.height);
  // The source columns the window needs.
  const int firstColumn = columns.first.front();
  const int lastColumn = columns.first.back() + columns.count(w.width - 1) - 1;
  const int span = lastColumn - firstColumn + 1;

  // Rows are weighted first, over the needed columns, as bytes (a loop the
  // compiler vectorises): a pixel's four bytes are blue, green, red and the
  // unused one, in memory order.
  static_assert(std::endian::native == std::endian::little);
  std::vector<std::uint32_t> line(static_cast<std::size_t>(source.width()));
  int lineRow = -1;
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(span) * 4);
  for (int y = 0; y < w.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    const std::uint32_t* rowWeights = &rows.weights[rows.offset[y]];
    for (int k = 0; k < rows.count(y); ++k) {
      const int j = rows.first[y] + k;
      if (j != lineRow) {
        source.readRow(j, line.data());
        lineRow = j;
      }
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data() + firstColumn);
      const std::uint32_t weight = rowWeights[k];
      std::uint32_t* sum = sums.data();
      for (int b = 0; b < span * 4; ++b) sum[b] += weight * bytes[b];
    }
    std::uint32_t* target = out + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < w.width; ++x) {
      const std::uint32_t* columnWeights = &columns.weights[columns.offset[x]];
      const std::uint32_t* sum = &sums[static_cast<std::size_t>(columns.first[x] - firstColumn) * 4];
      std::uint64_t blue = 0, green = 0, red = 0;
      for (int k = 0; k < columns.count(x); ++k, sum += 4) {
        blue += static_cast<std::uint64_t>(columnWeights[k]) * sum[0];
        green += static_cast<std::uint64_t>(columnWeights[k]) * sum[1];
        red += static_cast<std::uint64_t>(columnWeights[k]) * sum[2];
      }
      constexpr int kBoth = 2 * kShift;
      constexpr std::uint64_t kHalf = 1ull << (kBoth - 1);
      target[x] = static_cast<std::uint32_t>((red + kHalf) >> kBoth) << 16 |
                  static_cast<std::uint32_t>((green + kHalf) >> kBoth) << 8 |
                  static_cast<std::uint32_t>((blue + kHalf) >> kBoth);
    }
  }
}

}  // namespace gdi
