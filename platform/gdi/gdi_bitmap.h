// Bitmaps and block transfers.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/win16.h"
#include "platform/gdi/gdi_types.h"

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// `bits` (may be null): rows of `bitsPixel` bits, each padded to 16 bits,
// top row first. 1 bit per pixel makes a monochrome bitmap (1 = white); 4
// bits index the 16 VGA colours; 24 and 32 bits are blue, green, red.
// Other depths and planes give 0.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// 0xFFFFFFFF outside the clip.
COLORREF GetPixel(HDC hdc, int x, int y);
