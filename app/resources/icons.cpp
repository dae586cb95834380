/*
 * Draws the window icon and the two drag icons in code. Each function paints an IconCanvas from
 * back to front, first the sheet and then what lies on it, so later drawing covers earlier. The
 * canvas changes its colour and mask surfaces together, and picture() turns the pair into an icon
 * at the end.
 */
#include "app/resources/pictures.h"

#include "app/resources/pixel_art.h"
#include "platform/gdi/bitmap_files.h"

namespace app {

namespace {

constexpr int IconSide = 32;

// A fresh canvas is wholly transparent: black colour under a white mask leaves the background as
// it is. Every drawing method must touch both surfaces, or its pixels would not show properly.
struct IconCanvas {
  gdi::Surface colour{IconSide, IconSide, gdi::kBlackPixel};
  gdi::Surface mask{IconSide, IconSide, gdi::kWhitePixel};

  // The right and bottom bounds are exclusive, so a single pixel is x, y, x + 1, y + 1.
  void opaque(int left, int top, int right, int bottom, std::uint32_t fill) {
    art::fillRect(colour, left, top, right, bottom, fill);
    art::fillRect(mask, left, top, right, bottom, gdi::kBlackPixel);
  }
  void draw(int x, int y, const std::vector<const char*>& rows) {
    art::stamp(colour, x, y, rows);
    art::stampMask(mask, x, y, rows);
  }
  // A white sheet with a black edge.
  void sheet(int left, int top, int right, int bottom) {
    opaque(left, top, right, bottom, art::colourOf('k'));
    opaque(left + 1, top + 1, right - 1, bottom - 1, art::colourOf('w'));
  }
  forms::Picture picture() const { return forms::Picture::fromIcon(gdi::createIcon(colour, mask)); }
};

}  // namespace

forms::Picture MainIcon() {
  IconCanvas icon;
  icon.sheet(4, 3, 28, 29);
  // The brush's stripes run from the lower left to the upper right across the sheet.
  const char stripes[3] = {'Y', 'C', 'R'};
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 22; ++i) {
      for (int w = 0; w < 3; ++w) {
        int x = 5 + i;
        // Each stripe is 3 rows thick at a spacing of 4, leaving a white row between. It climbs
        // one row every two columns: the first starts at row 16 and ends at row 6.
        int y = 16 + s * 4 + w - i / 2;
        // Rows 3 and 28 are the sheet's black edges, which the stripes must not cross.
        if (y > 3 && y < 28) icon.opaque(x, y, x + 1, y + 1, art::colourOf(stripes[s]));
      }
    }
  }
  const int pins[4][2] = {{3, 2}, {26, 2}, {3, 27}, {26, 27}};
  // Drawn after the stripes to lie on top. Each pin's middle falls on a corner pixel of the sheet,
  // the first at (4, 3).
  for (const auto& pin : pins) {
    icon.draw(pin[0], pin[1], {".r.", "rRr", ".r."});
  }
  return icon.picture();
}

forms::Picture GroupListDragIcon() {
  IconCanvas icon;
  icon.sheet(10, 2, 30, 26);
  icon.draw(1, 12,
            {
                "....kk..........",
                "...kYYk.kk......",
                "...kYYkkYYk.....",
                "...kYYkkYYkkk...",
                "...kYYkkYYkYYk..",
                ".kkkYYkkYYkYYkk.",
                "kYYkYYYYYYYYYkYk",
                "kYYkYYYYYYYYYYYk",
                ".kYYYYYYYYYYYYYk",
                "..kYYYYYYYYYYYk.",
                "..kYYYYYYYYYYYk.",
                "...kYYYYYYYYYk..",
                "....kYYYYYYYk...",
                ".....kYYYYYk....",
                ".....kkkkkkk....",
            });
  return icon.picture();
}

forms::Picture DirListDragIcon() {
  IconCanvas icon;
  icon.sheet(4, 2, 24, 26);
  // The arrow reaches past the sheet's right and bottom edges. Those parts show because draw marks
  // them in the mask too.
  icon.draw(16, 14,
            {
                "k...........",
                "kk..........",
                "kwk.........",
                "kwwk........",
                "kwwwk.......",
                "kwwwwk......",
                "kwwwwwk.....",
                "kwwwwwwk....",
                "kwwwwwwwk...",
                "kwwwwwkkkk..",
                "kwwkwwk.....",
                "kwk.kwwk....",
                "kk..kwwk....",
                "k....kwwk...",
                ".....kwwk...",
                "......kk....",
            });
  return icon.picture();
}

}  // namespace app
