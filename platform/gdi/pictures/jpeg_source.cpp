// JPEG through libjpeg-turbo: baseline and progressive, greyscale, RGB,
// CMYK and YCCK; reduced by its own DCT scaling (1/2, 1/4, 1/8), the part
// outside the rows and columns asked for skipped; EXIF orientation.
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

// Before the library's headers, which define TRUE and FALSE as macros.
#include "platform/gdi/pictures/exif_orientation.h"
#include "platform/gdi/pictures/format_sources.h"
#include "platform/gdi/pictures/memory_room.h"

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace gdi::pictures {

namespace {

// Scans past this many make a progressive file a hostile one.
constexpr int kMaxScans = 1000;
// A progressive picture's coefficients are held whole, two bytes a sample:
// those of one within the size limits (four components, none subsampled) fit.
constexpr long kMaxLibraryMemory = 1700L << 20;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

[[noreturn]] void failWith(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->escape, 1); }

// What the library's last error makes of the picture.
ImageError failure(j_common_ptr cinfo) {
  const int code = cinfo->err->msg_code;
  return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? ImageError::TooLarge : ImageError::Damaged;
}

// Data that ends early, at the file's end or at a marker, is an error here,
// not a warning: a cut picture is not shown.
void onMessage(j_common_ptr cinfo, int level) {
  const int code = cinfo->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) failWith(cinfo);
}

void onProgress(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) failWith(cinfo);
}

// CMYK as Adobe's writers store it, inverted, or plain.
std::uint32_t fromCmyk(const JSAMPLE* p, bool inverted) {
  unsigned c = p[0], m = p[1], y = p[2], k = p[3];
  if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
  return 0xFF000000u | ((c * k + 127) / 255) << 16 | ((m * k + 127) / 255) << 8 | ((y * k + 127) / 255);
}

// The file read in large chunks: the library's fast entropy decoder runs only
// while a few kilobytes are buffered ahead, more than its stdio source keeps,
// and a mapped file would add every page read to the process's memory.
struct ChunkSource {
  static constexpr std::size_t kChunk = 256 << 10;

  jpeg_source_mgr base{};
  FILE* file = nullptr;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(kChunk);

  static ChunkSource& of(j_decompress_ptr cinfo) { return *reinterpret_cast<ChunkSource*>(cinfo->src); }

  static void nothing(j_decompress_ptr) {}

  static boolean fill(j_decompress_ptr cinfo) {
    ChunkSource& s = of(cinfo);
    std::size_t n = std::fread(s.buffer.data(), 1, s.buffer.size(), s.file);
    if (n == 0) {
      // An end of image where the data stops, as the library's own sources do.
      WARNMS(cinfo, JWRN_JPEG_EOF);
      s.buffer[0] = 0xFF;
      s.buffer[1] = JPEG_EOI;
      n = 2;
    }
    s.base.next_input_byte = s.buffer.data();
    s.base.bytes_in_buffer = n;
    return TRUE;
  }

  static void skip(j_decompress_ptr cinfo, long count) {
    ChunkSource& s = of(cinfo);
    if (count <= 0) return;
    while (static_cast<std::size_t>(count) > s.base.bytes_in_buffer) {
      count -= static_cast<long>(s.base.bytes_in_buffer);
      fill(cinfo);
    }
    s.base.next_input_byte += count;
    s.base.bytes_in_buffer -= static_cast<std::size_t>(count);
  }

  void attach(j_decompress_ptr cinfo, FILE* from) {
    file = from;
    base.init_source = nothing;
    base.fill_input_buffer = fill;
    base.skip_input_data = skip;
    base.resync_to_restart = jpeg_resync_to_restart;
    base.term_source = nothing;
    base.bytes_in_buffer = 0;
    base.next_input_byte = nullptr;
    cinfo->src = &base;
  }
};

class JpegSource final : public PictureSource {
 public:
  JpegSource() {
    cinfo_.err = jpeg_std_error(&errors_.base);
    errors_.base.error_exit = failWith;
    errors_.base.emit_message = onMessage;
    progress_.progress_monitor = onProgress;
    jpeg_create_decompress(&cinfo_);
    cinfo_.progress = &progress_;
    cinfo_.mem->max_memory_to_use = kMaxLibraryMemory;
  }
  ~JpegSource() override { jpeg_destroy_decompress(&cinfo_); }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    FILE* file = input.stream();
    if (!file) return ImageError::Unreadable;
    if (setjmp(errors_.escape)) return failure(reinterpret_cast<j_common_ptr>(&cinfo_));
    source_.attach(&cinfo_, file);
    jpeg_save_markers(&cinfo_, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&cinfo_, TRUE) != JPEG_HEADER_OK) return ImageError::Damaged;
    multipleScans_ = jpeg_has_multiple_scans(&cinfo_);
    // Read whole, its coefficients are taken and cleared before the first row:
    // Huffman coding spends at least a bit on each block's DC, so data too short
    // for that is refused before the library takes memory for a header's claim.
    const jpeg_component_info& first = cinfo_.comp_info[0];
    if (decodesWhole() && !cinfo_.arith_code &&
        input.size() * 8 < static_cast<std::uint64_t>(first.width_in_blocks) * first.height_in_blocks)
      return ImageError::Damaged;
    picture.width = static_cast<int>(cinfo_.image_width);
    picture.height = static_cast<int>(cinfo_.image_height);
    for (jpeg_saved_marker_ptr m = cinfo_.marker_list; m; m = m->next) {
      if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
        picture.orientation = exifOrientation({m->data, m->data_length});
        break;
      }
    }
    return ImageError::None;
  }

  // A progressive (or otherwise multi-scan) picture's coefficients are all
  // read, and held, before its first row.
  bool decodesWhole() const override { return multipleScans_; }
  bool roomToDecode() const override {
    std::uint64_t blocks = 0;
    for (int c = 0; c < cinfo_.num_components; ++c)
      blocks += std::uint64_t{cinfo_.comp_info[c].width_in_blocks} * cinfo_.comp_info[c].height_in_blocks;
    return roomFor(blocks * DCTSIZE2 * sizeof(JCOEF));
  }

  int ownReduction(int wanted) const override {
    for (int n : {8, 4, 2})
      if (n <= wanted) return n;
    return 1;
  }

  ImageError read(const PictureRect& part, int reduction, const StoredRowSink& sink) override {
    const unsigned scaledLeft = static_cast<unsigned>(part.left / reduction);
    const unsigned scaledWidth = static_cast<unsigned>((part.width + reduction - 1) / reduction);
    const unsigned scaledTop = static_cast<unsigned>(part.top / reduction);
    const unsigned scaledHeight = static_cast<unsigned>((part.height + reduction - 1) / reduction);
    if (setjmp(errors_.escape)) return failure(reinterpret_cast<j_common_ptr>(&cinfo_));
    const bool cmyk = storedAsCmyk();
    // B, G, R, 0xFF in memory: the rows' 0xAARRGGBB pixels as they are, no copy.
    static_assert(std::endian::native == std::endian::little);
    const JDIMENSION cropLeft = startRows(cmyk ? JCS_CMYK : JCS_EXT_BGRA, static_cast<unsigned>(reduction), scaledLeft,
                                          scaledWidth, scaledTop);
    scanline_.resize(cinfo_.output_width);
    if (cmyk) row_.resize(scaledWidth);
    const std::size_t skip = scaledLeft - cropLeft;
    const bool inverted = cinfo_.saw_Adobe_marker;
    for (unsigned y = 0; y < scaledHeight; ++y) {
      JSAMPROW line = reinterpret_cast<JSAMPROW>(scanline_.data());
      if (jpeg_read_scanlines(&cinfo_, &line, 1) != 1) return ImageError::Damaged;
      if (!cmyk) {
        sink(scanline_.data() + skip);
        continue;
      }
      const JSAMPLE* p = line + skip * 4;
      for (unsigned x = 0; x < scaledWidth; ++x, p += 4) row_[x] = fromCmyk(p, inverted);
      sink(row_.data());
    }
    jpeg_abort_decompress(&cinfo_);
    return ImageError::None;
  }

  // Blue, green, red as the library writes them; CMYK it cannot convert.
  bool readBgr(const PictureRect& part, const std::function<std::uint8_t*(int)>& target, ImageError& error) override {
    if (storedAsCmyk()) return false;
    error = readBgrRows(part, target);
    return true;
  }

 private:
  ImageError readBgrRows(const PictureRect& part, const std::function<std::uint8_t*(int)>& target) {
    if (setjmp(errors_.escape)) return failure(reinterpret_cast<j_common_ptr>(&cinfo_));
    const JDIMENSION cropLeft = startRows(JCS_EXT_BGR, 1, static_cast<JDIMENSION>(part.left),
                                          static_cast<JDIMENSION>(part.width), static_cast<JDIMENSION>(part.top));
    // Rows cropped to whole blocks exactly on the part go straight into place.
    const std::size_t skip = (static_cast<std::size_t>(part.left) - cropLeft) * 3;
    const bool inPlace = skip == 0 && cinfo_.output_width == static_cast<JDIMENSION>(part.width);
    if (!inPlace) scanline_.resize((cinfo_.output_width * 3 + 3) / 4);
    const std::size_t bytes = static_cast<std::size_t>(part.width) * 3;
    for (int y = 0; y < part.height; ++y) {
      std::uint8_t* into = target(y);
      JSAMPROW line = inPlace ? into : reinterpret_cast<JSAMPROW>(scanline_.data());
      if (jpeg_read_scanlines(&cinfo_, &line, 1) != 1) return ImageError::Damaged;
      if (!inPlace) std::memcpy(into, line + skip, bytes);
    }
    jpeg_abort_decompress(&cinfo_);
    return ImageError::None;
  }

  bool storedAsCmyk() const { return cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK; }

  // Starts the rows in `space` at 1/`reduction`, cropped to whole blocks around the
  // columns `left` to `left + width` and past the rows above `top` (all scaled):
  // the first column the rows then hold. Called where a library error can jump to.
  JDIMENSION startRows(J_COLOR_SPACE space, unsigned reduction, JDIMENSION left, JDIMENSION width, JDIMENSION top) {
    cinfo_.out_color_space = space;
    cinfo_.scale_num = 1;
    cinfo_.scale_denom = reduction;
    cinfo_.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo_);
    if (width < cinfo_.output_width) jpeg_crop_scanline(&cinfo_, &left, &width);
    if (top > 0) jpeg_skip_scanlines(&cinfo_, top);
    return left;
  }

  jpeg_decompress_struct cinfo_{};
  ErrorManager errors_{};
  jpeg_progress_mgr progress_{};
  ChunkSource source_;
  bool multipleScans_ = false;
  std::vector<std::uint32_t> scanline_;
  std::vector<std::uint32_t> row_;
};

}  // namespace

std::unique_ptr<PictureSource> makeJpegSource() { return std::make_unique<JpegSource>(); }

}  // namespace gdi::pictures
