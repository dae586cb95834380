// The pop-up caption: one small window per library showing the caption text
// of the control the mouse rests on.
#pragma once

#include <cstdint>

#include "controls/host/control_interface.h"

extern "C" __attribute__((visibility("default"))) LRESULT CAPTIONPROC(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

namespace pushbar {

// One per library, shared by all its controls in every program using it.
struct CaptionState {
  HWND captionWindow = 0;
  HWND captionOwner = 0;
  HWND timerOwner = 0;
  WORD buttonDown = 0;
  DWORD lastCaptionEnd = 0;
  char text[200] = {};
  WORD textLength = 0;
  COLORREF colour = 0;
  HFONT font = 0;
  POINT cursor;
  HINSTANCE instance = 0;
};
CaptionState& captionState();

constexpr char kCaptionClass[] = "ToolBoxCaption";
constexpr UINT kPopupTimer = 1;

// At library start.
void registerCaptionClass(HINSTANCE instance);
// Removes this library's caption and stops its timer; closes the other library's caption.
void hideCaption(HWND control);
// A control's window is going away: its caption or timer goes with it.
void forgetCaptionOf(HWND control);
void captionMouseMove(HCTL hctl, HWND hwnd, WPARAM keys);
void captionTimerTick(HCTL hctl, HWND hwnd);

}  // namespace pushbar
