// The classic vertical scroll bar a list box draws along its right edge:
// arrows at both ends, the thumb, and the page areas between.
#pragma once

#include "platform/base/win16.h"

namespace user {

enum class ScrollPart { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

struct VScrollBar {
  RECT area;         // the whole bar, in the coordinates it is drawn in
  int position = 0;  // first visible line
  int maxPosition = 0;

  int arrowHeight() const;
  RECT thumb() const;
  ScrollPart hitTest(POINT p) const;
  // The position the thumb's top at `y` stands for (dragging).
  int positionForThumbTop(int y) const;
  void paint(HDC hdc, ScrollPart pressed) const;
};

}  // namespace user
