// Rectangle helpers.
#include <algorithm>

#include "platform/gdi/gdi_rect.h"
#include "platform/gdi/region.h"

void SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect) *rect = gdi::clampedRect(left, top, right, bottom);
}

void SetRectEmpty(RECT* rect) {
  if (rect) *rect = RECT{};
}

void CopyRect(RECT* dest, const RECT* src) {
  if (dest && src) *dest = *src;
}

// Negative amounts shrink the rectangle. Shrinking by more than half its size makes the edges
// cross, which is not corrected; IsRectEmpty then counts it as empty.
void InflateRect(RECT* rect, int dx, int dy) {
  if (rect) *rect = gdi::clampedRect(rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

// Each edge is clamped on its own, so a rectangle pushed past the range loses size: 32700 to 32760
// moved by 20 ends as 32720 to 32767.
void OffsetRect(RECT* rect, int dx, int dy) {
  if (rect) *rect = gdi::clampedRect(rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  // Computed apart from dest, so dest may be the same rectangle as a or b. Rectangles that merely
  // touch give an empty result.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dest = RECT{};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
  if (emptyA && emptyB) {
    *dest = RECT{};
    return FALSE;
  }
  // An empty rectangle must not take part in the minimum and maximum below, or its coordinates
  // would stretch the union.
  if (emptyA || emptyB) {
    *dest = emptyA ? *b : *a;
    return TRUE;
  }
  *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
               std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }
