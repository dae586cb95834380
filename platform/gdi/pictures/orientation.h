// How a stored picture maps to the upright one, for the EXIF orientations 1-8.
#pragma once

#include "platform/gdi/pictures/picture_decoder.h"

namespace gdi::pictures {

struct Orientation {
  bool swap = false;   // rows of the upright picture are columns of the stored one (5-8)
  bool flipX = false;  // stored columns run right to left
  bool flipY = false;  // stored rows run bottom to top

  explicit Orientation(int exif);
  bool identity() const { return !swap && !flipX && !flipY; }
  // The upright size of a stored width x height picture, and back (the same mapping).
  void upright(int storedWidth, int storedHeight, int& width, int& height) const {
    width = swap ? storedHeight : storedWidth;
    height = swap ? storedWidth : storedHeight;
  }
  // The stored rectangle of an upright one, in a stored width x height picture.
  PictureRect stored(const PictureRect& upright, int storedWidth, int storedHeight) const;
  // The upright rectangle of a stored one.
  PictureRect toUpright(const PictureRect& stored, int storedWidth, int storedHeight) const;
  // The stored pixel (x, y) that upright pixel (u, v) shows.
  void storedPixel(int u, int v, int storedWidth, int storedHeight, int& x, int& y) const {
    const int a = swap ? v : u, b = swap ? u : v;
    x = flipX ? storedWidth - 1 - a : a;
    y = flipY ? storedHeight - 1 - b : b;
  }
};

}  // namespace gdi::pictures
