/*
 * Decodes a picture from a file or from bytes into upright rows, composited over a background and
 * reduced by a whole factor. The leading bytes choose a source, which reads the header; the target
 * then picks a region from the upright size. Rows flow from the source through RowReducer, which
 * blends and averages them, into UprightRows, which reorders them for the target. Both stages must
 * be finished in that order, after the source has given every expected row. Probing shares the
 * header step and, for sources that can decode in part, the row path too.
 */
#include "platform/gdi/pictures/picture_decoder.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "platform/gdi/bgr_pixels.h"
#include "platform/gdi/pictures/orientation.h"
#include "platform/gdi/pictures/picture_formats.h"
#include "platform/gdi/pictures/picture_source.h"

namespace gdi {

namespace {

using pictures::Orientation;
using pictures::PictureInput;
using RowOut = std::function<void(const std::uint32_t*)>;

// The sum is taken in 64 bits, so a + b - 1 cannot overflow an int.
int ceilDiv(int a, int b) { return static_cast<int>((static_cast<std::int64_t>(a) + b - 1) / b); }

// Blends a 0xAARRGGBB pixel with plain alpha and returns it with the top byte clear. Adding 127
// rounds to nearest: 200 at alpha 128 over 255 gives (25600 + 32385 + 127) / 255 = 227.
std::uint32_t over(std::uint32_t pixel, std::uint32_t background) {
  const unsigned a = pixel >> 24;
  if (a == 0xFF) return pixel & 0xFFFFFF;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned c = (pixel >> shift) & 0xFF, b = (background >> shift) & 0xFF;
    result |= ((c * a + b * (255 - a) + 127) / 255) << shift;
  }
  return result;
}

// Composites the source's rows over the background and averages them `box`
// by `box` into rows of ceil(width / box) pixels.
class RowReducer {
 public:
  RowReducer(int width, int box, std::uint32_t background, RowOut out)
      : width_(width),
        box_(box),
        background_(background),
        out_(std::move(out)),
        row_(static_cast<std::size_t>(ceilDiv(width, box))) {
    if (box_ > 1) sums_.assign(row_.size() * 3, 0);
  }

  void add(const std::uint32_t* source) {
    // With a box of 1 nothing is summed: rows_ stays 0, so finish() has nothing to flush.
    if (box_ == 1) {
      for (int x = 0; x < width_; ++x) row_[x] = over(source[x], background_);
      out_(row_.data());
      return;
    }
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = over(source[x], background_);
      std::uint64_t* s = &sums_[static_cast<std::size_t>(x / box_) * 3];
      s[0] += p & 0xFF;
      s[1] += (p >> 8) & 0xFF;
      s[2] += (p >> 16) & 0xFF;
    }
    if (++rows_ == box_) flush();
  }
  // The last rows, fewer than a box's.
  void finish() {
    if (rows_ > 0) flush();
  }

 private:
  void flush() {
    for (std::size_t i = 0; i < row_.size(); ++i) {
      // The last box may be narrower. For width 10 and box 4, the third covers 10 - 8 = 2 columns,
      // so four rows give n = 8. Dividing by the full 16 would darken the edge.
      const int columns = std::min(box_, width_ - static_cast<int>(i) * box_);
      const std::uint64_t n = static_cast<std::uint64_t>(columns) * rows_;
      const std::uint64_t* s = &sums_[i * 3];
      row_[i] = static_cast<std::uint32_t>((s[0] + n / 2) / n) | static_cast<std::uint32_t>((s[1] + n / 2) / n) << 8 |
                static_cast<std::uint32_t>((s[2] + n / 2) / n) << 16;
    }
    out_(row_.data());
    std::fill(sums_.begin(), sums_.end(), 0);
    rows_ = 0;
  }

  int width_, box_;
  std::uint32_t background_;
  RowOut out_;
  std::vector<std::uint32_t> row_;
  // Blue, green and red totals for each reduced pixel; empty when the box is 1.
  std::vector<std::uint64_t> sums_;
  int rows_ = 0;
};

// Turns the reduced stored rows upright: as they come when only mirrored
// (or not at all), else held (three bytes a pixel) until the last.
class UprightRows {
 public:
  // Width and height are those of the reduced stored picture, before turning. The callback is kept
  // by reference, so it must outlive this object.
  UprightRows(Orientation o, int width, int height, const std::function<void(int, const std::uint32_t*)>& out)
      : o_(o), width_(width), height_(height), out_(out) {
    if (streams()) {
      if (o_.flipX) row_.resize(static_cast<std::size_t>(width));
    } else {
      // Reserved, not touched: the pages cost nothing until rows fill them,
      // so a header's claim costs no memory before its data does.
      held_.reserve(static_cast<std::size_t>(width) * height * 3);
      int w = 0, h = 0;
      o_.upright(width, height, w, h);
      row_.resize(static_cast<std::size_t>(w));
    }
  }

  void add(const std::uint32_t* row) {
    // Further rows are dropped, which keeps held_ within its reserved size.
    if (rows_ >= height_) return;
    if (streams()) {
      if (o_.flipX) std::reverse_copy(row, row + width_, row_.begin());
      if (out_) out_(rows_, o_.flipX ? row_.data() : row);
    } else {
      // Growing inside the reservation moves nothing, and only the pages of rows that have arrived
      // are touched.
      held_.resize(held_.size() + static_cast<std::size_t>(width_) * 3);
      narrowToBgr(row, &held_[static_cast<std::size_t>(rows_) * width_ * 3], width_);
    }
    ++rows_;
  }

  // Sends the held rows, looking up the stored pixel behind each upright one. It reads all height_
  // rows, so it may run only once they have all been added.
  void finish() {
    if (streams() || !out_) return;
    int w = 0, h = 0;
    o_.upright(width_, height_, w, h);
    for (int v = 0; v < h; ++v) {
      for (int u = 0; u < w; ++u) {
        int x = 0, y = 0;
        o_.storedPixel(u, v, width_, height_, x, y);
        const std::uint8_t* p = &held_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        row_[u] = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
      }
      out_(v, row_.data());
    }
  }

 private:
  // A vertical flip needs the last stored row first, and a swap needs a pixel of every row for its
  // first output row, so neither can stream.
  bool streams() const { return !o_.swap && !o_.flipY; }

  Orientation o_;
  int width_, height_;
  const std::function<void(int, const std::uint32_t*)>& out_;
  std::vector<std::uint32_t> row_;
  std::vector<std::uint8_t> held_;
  int rows_ = 0;
};

bool inside(const PictureRect& r, int width, int height) {
  // Subtracting from the picture's size avoids the overflow that left + width could cause with a
  // huge region.
  return r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 && r.left <= width - r.width &&
         r.top <= height - r.height;
}

// The whole factor the region can be reduced by and stay at least the size asked.
int reductionFor(const PictureRequest& request, const PictureRect& region) {
  // A side without a minimum sets no bound. A 1000 x 600 region with minimum width 300 and no
  // minimum height gives 3; with neither minimum the factor is 1.
  const int byWidth = request.minWidth > 0 ? region.width / request.minWidth : INT_MAX;
  const int byHeight = request.minHeight > 0 ? region.height / request.minHeight : INT_MAX;
  const int k = std::min(byWidth, byHeight);
  return k == INT_MAX ? 1 : std::max(1, k);
}

// The source for the input's format, its header read and its size checked.
ImageError openSource(PictureInput& input, std::unique_ptr<pictures::PictureSource>& source,
                      pictures::StoredPicture& stored) {
  if (ImageError e = input.open(); e != ImageError::None) return e;
  source = pictures::sourceFor(input.head(pictures::kSignatureBytes));
  if (!source) return ImageError::NotAnImage;
  if (ImageError e = source->open(input, stored); e != ImageError::None) return e;
  if (stored.width <= 0 || stored.height <= 0) return ImageError::Damaged;
  return pictures::tooLarge(stored.width, stored.height) ? ImageError::TooLarge : ImageError::None;
}

// The rows of what the target asks, from a source whose header is read.
ImageError readRows(pictures::PictureSource& source, const pictures::StoredPicture& stored, const PictureTarget& target,
                    DecodedPicture& out) {
  const Orientation o(stored.orientation);
  int width = 0, height = 0;
  o.upright(stored.width, stored.height, width, height);
  const PictureRequest request = target.choose ? target.choose(width, height) : PictureRequest{};
  PictureRect region = request.region;
  // Only when both sides are empty is the whole picture meant; a region with one empty side is
  // refused below.
  if (region.width <= 0 && region.height <= 0) region = PictureRect{0, 0, width, height};
  if (!inside(region, width, height)) return ImageError::Unsupported;

  int k = reductionFor(request, region);
  // The source does what it can of the reduction and averaging does the rest. For k = 6, own 2
  // leaves a box of 3 and keeps 6, while own 4 leaves a box of 1 and lowers k to 4, giving a
  // larger result than needed.
  const int own = source.ownReduction(k);
  const int box = std::max(1, k / own);
  k = own * box;
  // Whole k x k blocks of the stored picture.
  PictureRect part = o.stored(region, stored.width, stored.height);
  // Edges move outward to multiples of k, stopping at the picture's own edge. With k = 4 and width
  // 10, columns 5 to 8 become 4 to 9. The region reported to the target can therefore exceed the
  // one it asked for.
  const int left = part.left / k * k, top = part.top / k * k;
  const int right = std::min(stored.width, ceilDiv(part.left + part.width, k) * k);
  const int bottom = std::min(stored.height, ceilDiv(part.top + part.height, k) * k);
  part = PictureRect{left, top, right - left, bottom - top};
  const int reducedWidth = ceilDiv(part.width, k), reducedHeight = ceilDiv(part.height, k);

  out.pictureWidth = width;
  out.pictureHeight = height;
  out.region = o.toUpright(part, stored.width, stored.height);
  o.upright(reducedWidth, reducedHeight, out.width, out.height);
  out.reduction = k;
  out.bitsPixel = stored.bitsPixel;
  // Called before any row, so the target can size its storage from the final dimensions.
  if (target.begin) target.begin(out);
  if (target.bgrRow && k == 1 && o.identity()) {
    ImageError e = ImageError::None;
    // True means the source took the job and e is its outcome; otherwise the general path below
    // runs.
    if (source.readBgr(part, target.bgrRow, e)) return e;
  }

  UprightRows upright(o, reducedWidth, reducedHeight, target.row);
  // Rounding up twice matches rounding up once by k: width 10 with own 2 and box 2 goes to 5, then
  // 3, as ceil(10 / 4) does. So the reducer's rows fit what UprightRows expects.
  RowReducer reducer(ceilDiv(part.width, own), box, request.background,
                     [&](const std::uint32_t* row) { upright.add(row); });
  int rows = 0;
  const int expected = ceilDiv(part.height, own);
  ImageError e = source.read(part, own, [&](const std::uint32_t* row) {
    // Surplus rows are counted but not passed on, so the check below catches too many as well as
    // too few.
    if (rows++ < expected) reducer.add(row);
  });
  if (e != ImageError::None) return e;
  if (rows != expected) return ImageError::Damaged;
  // This may push a last partial row into upright, so it has to come first.
  reducer.finish();
  upright.finish();
  return ImageError::None;
}

ImageError decode(PictureInput& input, const PictureTarget& target, DecodedPicture& out) {
  std::unique_ptr<pictures::PictureSource> source;
  pictures::StoredPicture stored;
  if (ImageError e = openSource(input, source, stored); e != ImageError::None) return e;
  return readRows(*source, stored, target, out);
}

ImageError probe(PictureInput& input) {
  std::unique_ptr<pictures::PictureSource> source;
  pictures::StoredPicture stored;
  if (ImageError e = openSource(input, source, stored); e != ImageError::None) return e;
  // Even one pixel would cost such a source a full decode, so the header and the room in memory
  // decide.
  if (source->decodesWhole()) return source->roomToDecode() ? ImageError::None : ImageError::TooLarge;
  PictureTarget firstPixel;
  firstPixel.choose = [](int, int) { return PictureRequest{{0, 0, 1, 1}}; };
  firstPixel.row = [](int, const std::uint32_t*) {};
  DecodedPicture decoded;
  return readRows(*source, stored, firstPixel, decoded);
}

// An allocation that fails anywhere in the work is reported as TooLarge; other exceptions pass
// through.
template <class Work>
ImageError guarded(const Work& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return ImageError::TooLarge;
  }
}

}  // namespace

ImageError decodePicture(const std::string& hostPath, const PictureTarget& target, DecodedPicture& out) {
  PictureInput input(hostPath);
  return guarded([&] { return decode(input, target, out); });
}

ImageError decodePicture(std::span<const std::uint8_t> bytes, const PictureTarget& target, DecodedPicture& out) {
  PictureInput input(bytes);
  return guarded([&] { return decode(input, target, out); });
}

ImageError probePicture(const std::string& hostPath) {
  PictureInput input(hostPath);
  return guarded([&] { return probe(input); });
}

ImageError readPicture(const std::string& hostPath, const PictureRequestChoice& choose, Surface& out,
                       DecodedPicture* decoded) {
  DecodedPicture info;
  PictureTarget target;
  target.choose = choose;
  // The rows are copied into storage made here, at y times the width, so this must run before the
  // first one.
  target.begin = [&](const DecodedPicture& d) { out.resize(d.width, d.height); };
  target.row = [&](int y, const std::uint32_t* pixels) {
    std::copy_n(pixels, out.width, &out.pixels[static_cast<std::size_t>(y) * out.width]);
  };
  ImageError e = decodePicture(hostPath, target, info);
  // No half-filled picture is left behind on failure, though the caller still gets whatever info
  // was filled in.
  if (e != ImageError::None) out = Surface{};
  if (decoded) *decoded = info;
  return e;
}

}  // namespace gdi
