// The classic system palette: the 16 VGA colours as COLORREF values.
#pragma once

#include "platform/base/win16.h"

namespace gdi::color {

constexpr COLORREF Black = RGB(0x00, 0x00, 0x00);
constexpr COLORREF DarkRed = RGB(0x80, 0x00, 0x00);
constexpr COLORREF DarkGreen = RGB(0x00, 0x80, 0x00);
constexpr COLORREF DarkYellow = RGB(0x80, 0x80, 0x00);
constexpr COLORREF DarkBlue = RGB(0x00, 0x00, 0x80);
constexpr COLORREF DarkMagenta = RGB(0x80, 0x00, 0x80);
constexpr COLORREF DarkCyan = RGB(0x00, 0x80, 0x80);
constexpr COLORREF LightGray = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF DarkGray = RGB(0x80, 0x80, 0x80);
constexpr COLORREF Red = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF Green = RGB(0x00, 0xFF, 0x00);
constexpr COLORREF Yellow = RGB(0xFF, 0xFF, 0x00);
constexpr COLORREF Blue = RGB(0x00, 0x00, 0xFF);
constexpr COLORREF Magenta = RGB(0xFF, 0x00, 0xFF);
constexpr COLORREF Cyan = RGB(0x00, 0xFF, 0xFF);
constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);

// In the order of the 4-bit colour indexes of the VGA.
constexpr COLORREF Vga[16] = {Black,    DarkRed, DarkGreen, DarkYellow, DarkBlue, DarkMagenta, DarkCyan, LightGray,
                              DarkGray, Red,     Green,     Yellow,     Blue,     Magenta,     Cyan,     White};

}  // namespace gdi::color
