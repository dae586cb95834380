// Timers on the system clock.
#pragma once

#include "platform/base/win16.h"

using TIMERPROC = void (*)(HWND, UINT msg, UINT id, DWORD time);

// With hwnd: WM_TIMER(id) to that window, the same id replacing its running timer; returns id.
// Without: a new id is returned. With proc: the procedure is called in place of the window's.
// Intervals under 55 ms are rounded up to one tick of the system timer (55 ms).
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);
