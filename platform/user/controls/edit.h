// The system class "EDIT", single line.
//
// The owner refuses a typed character by subclassing the edit (GWL_WNDPROC)
// and not passing that WM_CHAR on to the previous procedure: the edit only
// changes its text for the WM_CHAR bytes it receives. A double-byte character
// is two WM_CHAR messages, lead byte first: to refuse it, swallow both.
#pragma once

#include "platform/base/win16.h"

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;

constexpr UINT EM_GETSEL = 0x0400;
constexpr UINT EM_SETSEL = 0x0401;
constexpr UINT EM_GETRECT = 0x0402;
constexpr UINT EM_GETMODIFY = 0x0408;
constexpr UINT EM_SETMODIFY = 0x0409;
constexpr UINT EM_GETLINECOUNT = 0x040A;
constexpr UINT EM_REPLACESEL = 0x0412;
constexpr UINT EM_LIMITTEXT = 0x0415;
constexpr UINT EM_SETREADONLY = 0x041F;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;

namespace user {
LRESULT editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
}  // namespace user
