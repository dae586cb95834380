// Device contexts and objects: the calls programs make.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/gdi_types.h"

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedDC);

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Copies at most `count` bytes of the object's record (BITMAP, LOGPEN,
// LOGBRUSH, LOGFONT) and returns how many; with no buffer, the record's size.
int GetObject(HGDIOBJ object, int count, void* buffer);
HGDIOBJ GetStockObject(int id);
int GetDeviceCaps(HDC hdc, int index);

int GetClipBox(HDC hdc, RECT* rect);
int SelectClipRgn(HDC hdc, HRGN region);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
BOOL PtVisible(HDC hdc, int x, int y);

COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
// Both return the old value as MAKELONG(x, y).
DWORD SetBrushOrg(HDC hdc, int x, int y);
DWORD GetDCOrg(HDC hdc);
