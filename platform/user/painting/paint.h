// Invalidation and the paint cycle; display DCs for windows.
#pragma once

#include "platform/base/win16.h"

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;  // the background still needs erasing (WM_ERASEBKGND returned 0)
  RECT rcPaint;         // bounds of the update region, client coordinates
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[16] = {};
};

// r null = the whole client area; erase asks BeginPaint to send WM_ERASEBKGND.
void InvalidateRect(HWND hwnd, const RECT* r, BOOL erase);
void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* r);
void ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL erase);
// Sends WM_PAINT at once when the window has an update region.
void UpdateWindow(HWND hwnd);
// RDW_* flags, the subset the system's own code uses.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN rgn, UINT flags);

// A DC on the client area clipped to the update region and the visible region; validates.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Client-area DC (hwnd 0 = the whole screen), clipped to the window's visible region.
HDC GetDC(HWND hwnd);
// The whole window, non-client area included.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// Scrolls the client area's pixels by dx, dy and invalidates what is uncovered.
// `scroll` null = the whole client area; `clip` null = no further clip.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// The window's default erase with the class brush (or brush 0 = nothing).
// Also used by WM_ICONERASEBKGND for the desktop behind an icon.
namespace user {
void fillWithClassBrush(HWND hwnd, HDC hdc);
}  // namespace user
