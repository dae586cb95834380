// The system class "STATIC": text, icons and frames.
#pragma once

#include "platform/base/win16.h"

constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;

// SS_ICON: the icon shown (wParam the icon); returns the previous one.
constexpr UINT STM_SETICON = 0x0400;
constexpr UINT STM_GETICON = 0x0401;

namespace user {
LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
}  // namespace user
