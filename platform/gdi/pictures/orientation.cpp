#include "platform/gdi/pictures/orientation.h"

namespace gdi::pictures {

namespace {

// [first, first + length) of an axis of `size` pixels, reversed or not.
void axis(bool flip, int first, int length, int size, int& outFirst) {
  outFirst = flip ? size - first - length : first;
}

}  // namespace

// 2 mirrors, 3 turns half round, 4 flips; 5 transposes, 6 needs a quarter
// turn clockwise, 7 transverses, 8 a quarter turn anticlockwise.
Orientation::Orientation(int exif) {
  switch (exif) {
    case 2: flipX = true; break;
    case 3: flipX = flipY = true; break;
    case 4: flipY = true; break;
    case 5: swap = true; break;
    case 6: swap = flipY = true; break;
    case 7: swap = flipX = flipY = true; break;
    case 8: swap = flipX = true; break;
    default: break;
  }
}

PictureRect Orientation::stored(const PictureRect& u, int storedWidth, int storedHeight) const {
  PictureRect s;
  s.width = swap ? u.height : u.width;
  s.height = swap ? u.width : u.height;
  axis(flipX, swap ? u.top : u.left, s.width, storedWidth, s.left);
  axis(flipY, swap ? u.left : u.top, s.height, storedHeight, s.top);
  return s;
}

PictureRect Orientation::toUpright(const PictureRect& s, int storedWidth, int storedHeight) const {
  int x = 0, y = 0;
  axis(flipX, s.left, s.width, storedWidth, x);
  axis(flipY, s.top, s.height, storedHeight, y);
  return swap ? PictureRect{y, x, s.height, s.width} : PictureRect{x, y, s.width, s.height};
}

}  // namespace gdi::pictures
