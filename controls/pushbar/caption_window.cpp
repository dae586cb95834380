/*
 * Shows and removes the pop-up caption as the controls pass on their mouse moves and timer ticks.
 * A move over a control starts the popup timer or, with a delay of 0, sends the tick at once; the
 * tick captures the mouse, copies the window's text and colour into the shared state and creates
 * the box, which paints itself from that state. Because of the capture the control also sees the
 * move that leaves it, and that move takes the box away. registerCaptionClass has to run first,
 * since it stores the instance that the other functions use.
 */
#include "controls/pushbar/caption_window.h"

#include <cstring>
#include <string>

#include "controls/pushbar/control_data.h"
#include "controls/pushbar/window_text.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/user/user.h"

namespace pushbar {
namespace {

constexpr DWORD kFastPause = 5000;  // ms without captions after which DelayFast applies
constexpr int kBelowCursor = 20;
constexpr int kScreenTestDepth = 16;
constexpr int kBoxPadding = 4;  // border and a pixel of space on each side of the text
constexpr int kEdgeGap = 4;     // from the screen's edge or the cursor

CaptionState state;

// Climbs until GetParent gives 0, so a control inside a frame still yields the outermost window,
// the one to compare with the active window.
HWND topWindowOf(HWND hwnd) {
  HWND top = hwnd;
  for (HWND parent = GetParent(top); parent; parent = GetParent(top)) top = parent;
  return top;
}

// Asks where the cursor is now: with the mouse captured, moves reach the control from positions
// outside it too.
bool cursorOver(HWND hwnd) {
  GetCursorPos(&state.cursor);
  return WindowFromPoint(state.cursor) == hwnd;
}

// The box goes, and the time it went decides the next delay.
void destroyCaptionWindow() {
  // Hiding when nothing is shown must not restart the pause, so lastCaptionEnd then stays as it
  // was. Both callers set captionWindow to 0 right after this.
  if (!state.captionWindow) return;
  DestroyWindow(state.captionWindow);
  state.lastCaptionEnd = GetTickCount();
}

void stopTimer() {
  if (state.timerOwner) KillTimer(state.timerOwner, kPopupTimer);
  state.timerOwner = 0;
}

// Shift or Ctrl held does not keep the mouse; a held button does, since the
// pressed button tracks it.
void leave(HWND hwnd, WPARAM keys) {
  if ((keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ReleaseCapture();
  hideCaption(hwnd);
}

// A fresh window system may have taken the class away.
void ensureCaptionClass() {
  WNDCLASS existing;
  if (!GetClassInfo(state.instance, kCaptionClass, &existing)) registerCaptionClass(state.instance);
}

// Measuring and painting both take the font from here; with different fonts the text would not fit
// its box.
HFONT captionFont() { return state.font ? state.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// Needs captionFont selected in hdc. The extent holds the width in its low word and the height in
// its high word: text of 60 by 13 gives a box of 64 by 17.
SIZE measureText(HDC hdc) {
  DWORD extent = GetTextExtent(hdc, state.text, state.textLength);
  return SIZE{static_cast<std::int16_t>(LOWORD(extent) + kBoxPadding),
              static_cast<std::int16_t>(HIWORD(extent) + kBoxPadding)};
}

// Where the box goes: below the cursor, or at PopX, PopY from the control; kept on the screen.
RECT placeCaption(HWND hwnd, const ControlData& d, SIZE size) {
  int left, top, right, bottom;
  // One value other than 0 is enough to leave the cursor: PopX 0 with PopY 30 puts the box at the
  // control's left edge, 30 pixels below its top.
  if (d.popX == 0 && d.popY == 0) {
    left = state.cursor.x;
    top = state.cursor.y + kBelowCursor;
    right = state.cursor.x + size.cx;
    bottom = state.cursor.y + size.cy + kScreenTestDepth;
  } else {
    RECT control;
    GetWindowRect(hwnd, &control);
    left = control.left + d.popX;
    top = control.top + d.popY;
    right = left + size.cx;
    bottom = control.top + d.popY + kScreenTestDepth;
  }
  // Each edge is corrected alone, and at the bottom the box goes above the cursor even when PopX
  // and PopY place it. On a 640 by 480 screen a 100 by 20 box for a cursor at 600, 470 has right
  // 700 and bottom 506, so it moves to 536, 446.
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  if (screenWidth < right) left = screenWidth - size.cx - kEdgeGap;
  if (GetSystemMetrics(SM_CYSCREEN) < bottom) top = state.cursor.y - size.cy - kEdgeGap;
  return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
              static_cast<std::int16_t>(left + size.cx), static_cast<std::int16_t>(top + size.cy)};
}

void showCaption(HCTL hctl, HWND hwnd) {
  ControlData& d = dataOf(hctl);
  // Set before anything is measured, as captionFont reads it here and again at WM_PAINT.
  state.font = d.font;
  HDC hdc = GetWindowDC(hwnd);
  HGDIOBJ oldFont = SelectObject(hdc, captionFont());
  GetCursorPos(&state.cursor);
  SIZE size = measureText(hdc);
  RECT box = placeCaption(hwnd, d, size);
  SelectObject(hdc, oldFont);
  ReleaseDC(hwnd, hdc);

  ensureCaptionClass();
  state.captionWindow = CreateWindow(kCaptionClass, "", WS_CHILD | WS_BORDER, box.left, box.top, size.cx, size.cy,
                                     GetDesktopWindow(), 0, state.instance, nullptr);
  // Neither this call nor SW_SHOWNA activates the box, so the form stays the active window that
  // the ParActive test looks for.
  SetWindowPos(state.captionWindow, HWND_TOPMOST, box.left, box.top, size.cx, size.cy, SWP_NOACTIVATE);
  ShowWindow(state.captionWindow, SW_SHOWNA);
  UpdateWindow(state.captionWindow);
}

void paintCaption(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  HGDIOBJ oldFont = SelectObject(hdc, captionFont());
  SIZE size = measureText(hdc);
  SetTextColor(hdc, 0);
  SetBkMode(hdc, TRANSPARENT);
  HBRUSH brush = CreateSolidBrush(state.colour);
  // The region has the size of the whole box, frame included, so it covers the client area
  // completely.
  HRGN region = CreateRectRgn(0, 0, size.cx, size.cy);
  FillRgn(hdc, region, brush);
  DeleteObject(region);
  DeleteObject(brush);
  TextOut(hdc, 1, 1, state.text, state.textLength);
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

}  // namespace

CaptionState& captionState() { return state; }

void registerCaptionClass(HINSTANCE instance) {
  state.instance = instance;
  WNDCLASS wc;
  wc.style = kOptionBar ? CS_SAVEBITS : 0;
  wc.lpfnWndProc = &CAPTIONPROC;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kCaptionClass;
  RegisterClass(&wc);
}

// The parameter is not used: whichever control asks, the library's one caption goes.
void hideCaption(HWND) {
  destroyCaptionWindow();
  state.captionOwner = 0;
  state.captionWindow = 0;
  stopTimer();
  // This library's own box is gone by now, so a window still found belongs to the other library.
  // Its state is out of reach here; WM_CLOSE lets its own procedure reset it.
  if (FindWindow(kCaptionClass, nullptr)) SendMessage(FindWindow(kCaptionClass, nullptr), WM_CLOSE, 0, 0);
}

void forgetCaptionOf(HWND control) {
  // A control that owns neither leaves another control's caption up.
  if (state.captionOwner == control || state.timerOwner == control) hideCaption(control);
}

void captionMouseMove(HCTL hctl, HWND hwnd, WPARAM keys) {
  if (!cursorOver(hwnd)) return leave(hwnd, keys);
  ControlData& d = dataOf(hctl);
  if (d.parActive && topWindowOf(hwnd) != GetActiveWindow()) return leave(hwnd, keys);
  DWORD sinceLastCaption = GetTickCount() - state.lastCaptionEnd;  // modulo 2^32: right across the wrap
  // After a pause of 5000 ms Delay still applies, after 5001 ms DelayFast.
  UINT delay = sinceLastCaption > kFastPause ? d.delayFast : d.delay;
  if (delay == 0) {
    VBSendControlMsg(hctl, WM_TIMER, kPopupTimer, 0);
    return;
  }
  // A timer already running for this control goes on, so the delay counts from the first move:
  // with 1000 ms, entering at 0 and moving at 500 still shows the box at 1000.
  if (state.timerOwner == hwnd) return;
  stopTimer();
  if (SetTimer(hwnd, kPopupTimer, delay, nullptr)) {
    state.timerOwner = hwnd;
  } else {
    // No timer could be had, so the caption comes at once.
    VBSendControlMsg(hctl, WM_TIMER, kPopupTimer, 0);
  }
}

void captionTimerTick(HCTL hctl, HWND hwnd) {
  if (!cursorOver(hwnd)) return;
  // Moves over a control whose caption is up start the timer again, so its ticks arrive here with
  // nothing to do.
  if (state.captionOwner == hwnd || state.buttonDown) return;
  destroyCaptionWindow();
  state.captionWindow = 0;
  state.captionOwner = 0;
  VBSetCapture(hctl);
  std::string text = windowText(hwnd, kClickTextMax);
  // 199 bytes and the terminator fill the 200 of state.text exactly; the two sizes have to change
  // together.
  std::memcpy(state.text, text.c_str(), text.size() + 1);
  state.textLength = static_cast<WORD>(text.size());
  LONG colour = 0;
  VBGetControlProperty(hctl, prop::BackColor, &colour);
  state.colour = static_cast<COLORREF>(colour);
  // No box for an empty text, but the capture taken above stays until the cursor leaves.
  if (state.textLength == 0) return;
  showCaption(hctl, hwnd);
  state.captionOwner = hwnd;
  stopTimer();
}

}  // namespace pushbar

using namespace pushbar;

LRESULT CAPTIONPROC(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: paintCaption(hwnd); break;
    // Only the state is reset here; DefWindowProc below destroys the window.
    case WM_CLOSE:
      state.lastCaptionEnd = GetTickCount();
      state.captionOwner = 0;
      state.captionWindow = 0;
      stopTimer();
      ReleaseCapture();
      break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}
