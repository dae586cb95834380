/*
 * Holds the system pointers as text pictures, built once and then handed out by reference. Four
 * are typed out row by row; the no sign and the cross are computed by `outlined` from a test that
 * says which pixels belong to the black strokes. Hot spots are column and row within the picture,
 * and the drawing code subtracts them from the mouse position.
 */
#include "platform/display/pointer_shapes.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

PointerShape arrow() {
  return {{
              "X",         "XX",        "X.X",        "X..X",        "X...X",     "X....X",   "X.....X",
              "X......X",  "X.......X", "X........X", "X.....XXXXX", "X..X..X",   "X.X X..X", "XX  X..X",
              "X    X..X", "     X..X", "      X..X", "      X..X",  "       XX",
          },
          {0, 0}};
}

// The hot spot is the middle of the stem: column 3 of 7, row 8 of 17.
PointerShape ibeam() {
  return {{
              ".......",
              ".XX.XX.",
              "...X...",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "  .X.",
              "...X...",
              ".XX.XX.",
              ".......",
          },
          {3, 8}};
}

// The hot spot is the neck, the centre of the 15 by 21 picture.
PointerShape hourglass() {
  return {{
              "XXXXXXXXXXXXXXX", "X.............X", "XXXXXXXXXXXXXXX", " X...........X",  " X...........X",
              " X..X.X.X.X..X",  "  X..X.X.X..X",   "   X..X.X..X",    "    X..X..X",     "     X...X",
              "      X.X",       "     X...X",      "    X..X..X",     "   X...X...X",    "  X....X....X",
              " X...XXXXX...X",  " X..XXXXXXX..X",  " X.XXXXXXXXX.X",  "XXXXXXXXXXXXXXX", "X.............X",
              "XXXXXXXXXXXXXXX",
          },
          {7, 10}};
}

// Black strokes from `inside`, with a one-pixel white outline around them.
template <typename Inside>
PointerShape outlined(int size, Inside inside) {
  PointerShape s;
  s.hotSpot = {static_cast<std::int16_t>(size / 2), static_cast<std::int16_t>(size / 2)};
  for (int y = 0; y < size; ++y) {
    std::string row;
    for (int x = 0; x < size; ++x) {
      char c = ' ';
      if (inside(x, y)) {
        c = 'X';
      } else {
        // A pixel turns white when one of its eight neighbours is a stroke. `inside` is therefore
        // also asked about -1 and `size`, and strokes must stay a pixel clear of the border or
        // their outline is cut off.
        for (int dy = -1; dy <= 1 && c == ' '; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (inside(x + dx, y + dy)) c = '.';
      }
      row += c;
    }
    s.rows.push_back(row);
  }
  return s;
}

PointerShape noSign() {
  constexpr int size = 23;
  // Integer division on purpose of the grid: 23 / 2 gives 11, the middle pixel of 0 to 22, and the
  // same point as the hot spot.
  constexpr double c = size / 2;
  return outlined(size, [](int x, int y) {
    double d = std::hypot(x - c, y - c);
    // Along an axis the strokes reach 9 pixels from the centre, columns 2 to 20, which leaves room
    // for the outline.
    if (d > 9.5) return false;
    // The ring is three pixels thick on the axes, distances 7 to 9. The bar is the three diagonals
    // where x - y is -1, 0 or 1, running from top left to bottom right.
    return d >= 6.5 || std::abs((x - c) - (y - c)) <= 1.5;
  });
}

PointerShape cross() {
  constexpr int size = 19;
  constexpr int c = size / 2;
  return outlined(size, [](int x, int y) {
    // Strokes span 1 to 17 of 0 to 18, so their ends get a white outline too.
    if (x < 1 || y < 1 || x >= size - 1 || y >= size - 1) return false;
    return x == c || y == c;
  });
}

// The pointing hand over a link.
PointerShape hand() {
  // The hot spot is the tip of the raised finger, at column 5 of the top row.
  return {{
              "     XX",          "    X..X",         "    X..X",         "    X..X",         "    X..X",
              "    X..XXX",       "    X..X..XXX",    "    X..X..X..XX",  " XX X..X..X..X.X", "X..XX........X.X",
              "X...X..........X", " X.............X", "  X............X", "  X...........X",  "   X..........X",
              "   X.........X",   "    X........X",   "     X......X",    "     XXXXXXXX",
          },
          {5, 0}};
}

}  // namespace

// Rows differ in length, so the widest one counts: 11 for the arrow. Without rows it is 0.
int PointerShape::width() const {
  std::size_t w = 0;
  for (const std::string& r : rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

const PointerShape& pointerShape(user::SystemCursor cursor) {
  // The order here must match the indexes in the switch below.
  static const PointerShape shapes[] = {arrow(), ibeam(), hourglass(), noSign(), cross(), hand()};
  switch (cursor) {
    case user::SystemCursor::Arrow:
    case user::SystemCursor::UpArrow: return shapes[0];
    case user::SystemCursor::IBeam: return shapes[1];
    case user::SystemCursor::Wait: return shapes[2];
    case user::SystemCursor::No: return shapes[3];
    case user::SystemCursor::Cross:
    case user::SystemCursor::Size:
    case user::SystemCursor::SizeNWSE:
    case user::SystemCursor::SizeNESW:
    case user::SystemCursor::SizeWE:
    case user::SystemCursor::SizeNS: return shapes[4];
    case user::SystemCursor::Hand: return shapes[5];
  }
  // Reached only by a value outside the cases above, which gets the arrow.
  return shapes[0];
}

}  // namespace display
