// The system class "COMBOBOX" as a drop-down list (CBS_DROPDOWNLIST).
#pragma once

#include "platform/base/win16.h"

// Holds the numbers a combo box is created with, asked with and reports with, plus the window
// procedure that receives the CB_ requests. Styles go in the window style, and the CBN_ codes are
// WORDs because a notification packs its code into half of an lParam.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// The three kinds share two low bits: 3 is also CBS_SIMPLE | CBS_DROPDOWN. Mask with 3 and
// compare; testing one bit would take a drop-down list for a simple box.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// These numbers have a meaning only for this class: an edit reads 0x0400 as EM_GETSEL.
constexpr UINT CB_GETEDITSEL = 0x0400;
constexpr UINT CB_LIMITTEXT = 0x0401;
constexpr UINT CB_SETEDITSEL = 0x0402;
constexpr UINT CB_ADDSTRING = 0x0403;
constexpr UINT CB_DELETESTRING = 0x0404;
constexpr UINT CB_DIR = 0x0405;
constexpr UINT CB_GETCOUNT = 0x0406;
constexpr UINT CB_GETCURSEL = 0x0407;
constexpr UINT CB_GETLBTEXT = 0x0408;
constexpr UINT CB_GETLBTEXTLEN = 0x0409;
constexpr UINT CB_INSERTSTRING = 0x040A;
constexpr UINT CB_RESETCONTENT = 0x040B;
constexpr UINT CB_FINDSTRING = 0x040C;
constexpr UINT CB_SELECTSTRING = 0x040D;
constexpr UINT CB_SETCURSEL = 0x040E;
constexpr UINT CB_SHOWDROPDOWN = 0x040F;
constexpr UINT CB_GETITEMDATA = 0x0410;
constexpr UINT CB_SETITEMDATA = 0x0411;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0412;
constexpr UINT CB_GETDROPPEDSTATE = 0x0417;
constexpr UINT CB_FINDSTRINGEXACT = 0x0418;

constexpr LRESULT CB_OKAY = 0;
// Negative, since 0 is a valid item index.
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

constexpr WORD CBN_ERRSPACE = 0xFFFF;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

namespace user {
LRESULT comboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
}  // namespace user
