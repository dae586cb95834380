// Menus: menu bars and pop-ups as handles, their items, the system menu.
#pragma once

#include "platform/base/win16.h"

// Item flags (AppendMenu, InsertMenu, ModifyMenu, GetMenuState...).
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT MF_END = 0x0080;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every pop-up it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `idOrPopup` is the command id, or the pop-up's handle with MF_POPUP.
// `text` is the caption ("&" marks access keys, "\t" starts the shortcut text,
// a leading "\b" on a bar item moves it and those after it to the right end).
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
// Inserts before the item `item` names (by command or by position); position -1,
// or one past the last item, appends. A command that no item has fails.
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT idOrPopup, const char* text);
// DeleteMenu destroys a pop-up it removes; RemoveMenu keeps it alive.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);

// Previous state (MF_CHECKED / MF_UNCHECKED, MF_ENABLED / MF_GRAYED...), -1 when absent.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);

HMENU GetSubMenu(HMENU menu, int pos);
int GetMenuItemCount(HMENU menu);
// -1 for a pop-up or a bad position; 0 for a separator.
UINT GetMenuItemID(HMENU menu, int pos);
// Flags of the item; for a pop-up the high byte holds its item count. -1 when absent.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the caption; returns its length in bytes.
int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags);

// revert FALSE: the window's own copy of the system menu (made on first use);
// TRUE: throws that copy away, back to the standard menu, and returns 0.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// A pop-up at a screen point; the chosen command arrives as WM_COMMAND at `owner`.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* notUsed);
