// GIF through giflib: the first frame, on the logical screen, its
// transparent colour clear; interlaced or not.
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/pictures/format_sources.h"

namespace gdi::pictures {

namespace {

// The library hands back as UserData the stream given to DGifOpen; a count shorter than asked
// tells it that the data has ended.
int readFrom(GifFileType* gif, GifByteType* bytes, int count) {
  return static_cast<int>(std::fread(bytes, 1, static_cast<std::size_t>(count), static_cast<FILE*>(gif->UserData)));
}

constexpr std::uint32_t kClear = 0;

// open leaves the library just before the first frame's pixels, and read carries on from there.
// Lines can only be decoded forwards, so read relies on open having succeeded and on no lines
// having been taken since.
class GifSource final : public PictureSource {
 public:
  ~GifSource() override {
    if (gif_) DGifCloseFile(gif_, nullptr);
  }

  ImageError open(PictureInput& input, StoredPicture& picture) override {
    FILE* file = input.stream();
    if (!file) return ImageError::Unreadable;
    int error = 0;
    gif_ = DGifOpen(file, readFrom, &error);
    if (!gif_) return ImageError::Damaged;
    // Up to the first frame, with the transparent colour its control block names.
    for (;;) {
      GifRecordType type{};
      if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return ImageError::Damaged;
      if (type == TERMINATE_RECORD_TYPE) return ImageError::Damaged;  // no frame at all
      if (type == IMAGE_DESC_RECORD_TYPE) break;
      if (type != EXTENSION_RECORD_TYPE) continue;
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return ImageError::Damaged;
      // The first byte of a block is its length and the data follows it; a graphic control needs
      // four bytes. When several come before the frame, the last one that parses decides.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent_ = control.TransparentColor;
      }
      // The extension's remaining blocks have to be used up, or the next record type would be read
      // from the middle of it.
      while (block)
        if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return ImageError::Damaged;
    }
    if (DGifGetImageDesc(gif_) == GIF_ERROR) return ImageError::Damaged;
    const GifImageDesc& frame = gif_->Image;
    // The frame's own colour table goes before the screen's. Either belongs to gif_ and lives only
    // until that is closed.
    colours_ = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
    if (!colours_ || frame.Width <= 0 || frame.Height <= 0) return ImageError::Damaged;
    // A screen side stored as 0 is replaced by the frame's far edge: Left 10 and Width 50 give 60.
    picture.width = gif_->SWidth > 0 ? gif_->SWidth : frame.Left + frame.Width;
    picture.height = gif_->SHeight > 0 ? gif_->SHeight : frame.Top + frame.Height;
    picture.bitsPixel = 8;
    return ImageError::None;
  }

  ImageError read(const PictureRect& part, int, const StoredRowSink& sink) override {
    const GifImageDesc frame = gif_->Image;
    // The frame's size is stored apart from the screen's, so it is checked on its own before a
    // line is allocated for it.
    if (tooLarge(frame.Width, frame.Height)) return ImageError::TooLarge;
    line_.resize(static_cast<std::size_t>(frame.Width));
    row_.resize(static_cast<std::size_t>(part.width));
    if (!frame.Interlace) {
      // Counting starts at the screen's top because the lines above the part must be decoded to
      // get past them. With frame.Top 4 and part.top 10, the lines for rows 4 to 9 are read and
      // dropped; nothing below the part is read.
      for (int y = 0; y < part.top + part.height; ++y) {
        const bool inFrame = y >= frame.Top && y < frame.Top + frame.Height;
        if (inFrame && DGifGetLine(gif_, line_.data(), frame.Width) == GIF_ERROR) return ImageError::Damaged;
        if (y >= part.top) {
          fill(part, frame, inFrame, row_.data());
          sink(row_.data());
        }
      }
      return ImageError::None;
    }
    // Interlaced: rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3...: the part is
    // gathered whole, in memory only touched as the rows reach it.
    if (static_cast<std::int64_t>(part.width) * part.height > kMaxImagePixels) return ImageError::TooLarge;
    // The memory starts uninitialised: the passes write the rows the frame covers, and the last
    // loop clears the others before they are sent.
    held_ = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(part.width) * part.height);
    // For a frame 10 high the passes bring rows 0, 8; then 4; then 2, 6; then 1, 3, 5, 7, 9, so
    // each row comes once.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int r = kStart[pass]; r < frame.Height; r += kStep[pass]) {
        // Decoded even when the row lies outside the part, since later lines follow it in the same
        // compressed stream.
        if (DGifGetLine(gif_, line_.data(), frame.Width) == GIF_ERROR) return ImageError::Damaged;
        const int y = frame.Top + r;
        if (y >= part.top && y < part.top + part.height)
          fill(part, frame, true, &held_[static_cast<std::size_t>(y - part.top) * part.width]);
      }
    }
    for (int y = 0; y < part.height; ++y) {
      const int screenY = part.top + y;
      std::uint32_t* row = &held_[static_cast<std::size_t>(y) * part.width];
      if (screenY < frame.Top || screenY >= frame.Top + frame.Height) std::fill_n(row, part.width, kClear);
      sink(row);
    }
    return ImageError::None;
  }

 private:
  // The part's columns of a screen row: the frame's line where it lies, clear elsewhere.
  void fill(const PictureRect& part, const GifImageDesc& frame, bool inFrame, std::uint32_t* out) const {
    for (int x = part.left; x < part.left + part.width; ++x) {
      std::uint32_t pixel = kClear;
      if (inFrame && x >= frame.Left && x < frame.Left + frame.Width) {
        const int index = line_[static_cast<std::size_t>(x - frame.Left)];
        // Without a transparent colour transparent_ is -1, which no index equals. An index past
        // the end of the table stays clear instead of reading beyond it.
        if (index != transparent_ && index < colours_->ColorCount) {
          const GifColorType& c = colours_->Colors[index];
          pixel = 0xFF000000u | static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 |
                  c.Blue;
        }
      }
      out[x - part.left] = pixel;
    }
  }

  GifFileType* gif_ = nullptr;
  ColorMapObject* colours_ = nullptr;
  int transparent_ = NO_TRANSPARENT_COLOR;
  std::vector<GifPixelType> line_;
  std::vector<std::uint32_t> row_;
  std::unique_ptr<std::uint32_t[]> held_;
};

}  // namespace

std::unique_ptr<PictureSource> makeGifSource() { return std::make_unique<GifSource>(); }

}  // namespace gdi::pictures
