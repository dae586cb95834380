// Rectangle helpers. A rectangle holds left..right-1 and top..bottom-1.
#pragma once

#include "platform/base/win16.h"

void SetRect(RECT* rect, int left, int top, int right, int bottom);
void SetRectEmpty(RECT* rect);
void CopyRect(RECT* dest, const RECT* src);
void InflateRect(RECT* rect, int dx, int dy);
void OffsetRect(RECT* rect, int dx, int dy);
// Empty result (all zero) and FALSE when they do not overlap.
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);
// An empty input is ignored.
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT pt);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
