/*
 * Draws the message box icons pixel by pixel and registers the result as an icon object.
 * createMessageBoxIcon picks a shape from the style, lays a mark over it in a Picture, and toIcon
 * hands the finished surfaces over. Later strokes cover earlier ones, so the background shape must
 * come first.
 */
#include "platform/user/msgbox/message_box_icons.h"

#include <cstdlib>
#include <memory>

#include "platform/gdi/gdi_objects.h"
#include "platform/user/msgbox/message_box.h"

namespace user {

namespace {

constexpr int kSize = 32;

// 7 x 11 marks, doubled when drawn.
constexpr const char* kQuestion[11] = {" ##### ", "##   ##", "##   ##", "    ## ", "   ##  ", "  ##   ",
                                       "  ##   ", "       ", "  ##   ", "  ##   ", "       "};
constexpr const char* kExclamation[11] = {"  ###  ", "  ###  ", "  ###  ", "  ###  ", "  ###  ", "   #   ",
                                          "   #   ", "       ", "  ###  ", "  ###  ", "       "};
constexpr const char* kInformation[11] = {"  ##   ", "  ##   ", "       ", " ###   ", "  ##   ", "  ##   ",
                                          "  ##   ", "  ##   ", "  ##   ", " ####  ", "       "};

// A colour surface and a mask of the same size. The mask starts white, which is transparent, and
// set() turns a drawn pixel black, which is opaque.
class Picture {
 public:
  Picture() : color_(kSize, kSize, gdi::kBlackPixel), mask_(kSize, kSize, gdi::kWhitePixel) {}

  void set(int x, int y, std::uint32_t pixel) {
    // Pixels outside the 32 x 32 area are ignored.
    if (!color_.inside(x, y)) return;
    color_.at(x, y) = pixel;
    mask_.at(x, y) = gdi::kBlackPixel;
  }

  void disc(std::uint32_t fill, std::uint32_t outline) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Doubled coordinates put the centre between pixels 15 and 16, which get -1 and 1, so the
        // disc is symmetric. The limit 29 is a radius of 14.5 pixels, and the outline starts at
        // 13.
        int dx = 2 * x + 1 - kSize;
        int dy = 2 * y + 1 - kSize;
        int d2 = dx * dx + dy * dy;
        if (d2 <= 29 * 29) set(x, y, d2 >= 26 * 26 ? outline : fill);
      }
  }

  void triangle(std::uint32_t fill, std::uint32_t outline) {
    for (int y = 2; y < 30; ++y) {
      // The half width grows by one every two rows: row 2 covers x 15 to 16, row 29 covers x 2 to
      // 29. The outline is two pixels wide on each side and at the bottom.
      int half = (y - 2) / 2 + 1;
      for (int x = 16 - half; x < 16 + half; ++x) {
        bool edge = x <= 16 - half + 1 || x >= 16 + half - 2 || y >= 28;
        set(x, y, edge ? outline : fill);
      }
    }
  }

  // Each '#' becomes a 2 x 2 block, with k counting its four pixels, so a mark covers 14 x 22
  // pixels from left and top.
  void mark(const char* const rows[11], int left, int top, std::uint32_t pixel) {
    for (int r = 0; r < 11; ++r)
      for (int c = 0; c < 7; ++c)
        if (rows[r][c] == '#')
          for (int k = 0; k < 4; ++k) set(left + 2 * c + k % 2, top + 2 * r + k / 2, pixel);
  }

  // Two diagonals, each three pixels wide; 31 - i mirrors the first, so row 9 is centred on x 9
  // and x 22.
  void cross(std::uint32_t pixel) {
    for (int i = 9; i < 23; ++i)
      for (int w = -1; w <= 1; ++w) {
        set(i + w, i, pixel);
        set(31 - i + w, i, pixel);
      }
  }

  // Moves both surfaces out, so the Picture must not be drawn on or converted again.
  HICON toIcon() {
    auto icon = std::make_unique<gdi::IconObject>(std::move(color_), std::move(mask_));
    return static_cast<HICON>(gdi::Objects::system().add(std::move(icon)));
  }

 private:
  gdi::Surface color_;
  gdi::Surface mask_;
};

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlue = 0x0000FF;

}  // namespace

HICON createMessageBoxIcon(UINT iconStyle) {
  Picture p;
  switch (iconStyle & MB_ICONMASK) {
    case MB_ICONSTOP:
      p.disc(kRed, kBlack);
      p.cross(kWhite);
      break;
    case MB_ICONQUESTION:
      p.disc(kWhite, kBlack);
      p.mark(kQuestion, 9, 5, kBlack);
      break;
    case MB_ICONEXCLAMATION:
      p.triangle(kYellow, kBlack);
      p.mark(kExclamation, 9, 6, kBlack);
      break;
    case MB_ICONINFORMATION:
      p.disc(kWhite, kBlack);
      p.mark(kInformation, 10, 5, kBlue);
      break;
    // No icon object is registered here, so the caller has nothing to destroy.
    default: return 0;
  }
  return p.toIcon();
}

}  // namespace user
