// Brushes, pens, lines and filled or framed rectangles.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/gdi_types.h"

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int style, COLORREF color);
// Takes the top-left 8 x 8 pixels of the bitmap (a copy).
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);

// Returns the old position as MAKELONG(x, y).
DWORD MoveTo(HDC hdc, int x, int y);
DWORD GetCurrentPosition(HDC hdc);
// Draws with the pen up to, not including, (x, y).
BOOL LineTo(HDC hdc, int x, int y);
// Outline with the pen, inside with the brush; right and bottom excluded.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
// A dotted frame drawn with XOR: drawing it twice restores the pixels.
void DrawFocusRect(HDC hdc, const RECT* rect);
