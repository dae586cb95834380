/*
 * Turns mouse and keyboard events into window messages in two stages. The user::input functions
 * only stamp events and append them to State::raw; convertRawInput later takes one, picks its
 * window by capture, hit test or focus, and queues the message in State::input. Three key tables
 * follow this path: asyncKeys changes on arrival, eventKeys on conversion, and keys when
 * noteInputTaken is told that a message was taken. GetKeyState therefore matches the messages a
 * program has taken, while GetAsyncKeyState runs ahead of them.
 */
#include "platform/user/input/input.h"

#include <cstdlib>

#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

namespace user {

HWND windowAt(POINT p);

namespace {

std::uint32_t now() { return kernel::Clock::system().now(); }

void pushRaw(RawInput e) {
  // Stamped on arrival, so double-click timing does not depend on when the event is converted.
  e.time = now();
  State::get().raw.push_back(e);
}

void setKey(std::array<BYTE, 256>& keys, WORD vk, bool down) {
  BYTE& k = keys[vk & 0xFF];
  // The toggle bit flips only when the key goes from up to down, so a repeat leaves it alone: 0x00
  // becomes 0x81 on a press, stays 0x81 on a repeat, is 0x01 after release and 0x80 on the next
  // press.
  if (down && !(k & 0x80)) k ^= 0x01;
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

bool isDown(const std::array<BYTE, 256>& keys, WORD vk) { return keys[vk & 0xFF] & 0x80; }

WPARAM mouseFlags() {
  // Uses eventKeys, so the flags fit the moment of this event even if more input has arrived
  // since.
  const auto& k = State::get().eventKeys;
  WPARAM f = 0;
  if (isDown(k, VK_LBUTTON)) f |= MK_LBUTTON;
  if (isDown(k, VK_RBUTTON)) f |= MK_RBUTTON;
  if (isDown(k, VK_SHIFT)) f |= MK_SHIFT;
  if (isDown(k, VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

void queueInput(HWND hwnd, UINT message, WPARAM wp, LPARAM lp, const RawInput& e) {
  State& s = State::get();
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wp;
  m.lParam = lp;
  m.time = e.time;
  m.pt = e.pt;
  // Moves not yet taken collapse into the latest.
  if ((message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) && !s.input.empty()) {
    // Only the newest entry is compared, so a click or key between two moves keeps both moves.
    MSG& last = s.input.back();
    if (last.message == message && last.hwnd == hwnd) {
      last = m;
      return;
    }
  }
  s.input.push_back(m);
}

// Negative coordinates survive as 16-bit values: -1 is stored as 0xFFFF. They occur when a
// captured mouse is left of or above the client area.
LPARAM pointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// The window the mouse talks to at `p`, and its hit-test code.
std::pair<HWND, LRESULT> mouseTarget(POINT p) {
  State& s = State::get();
  // Capture comes first and skips both the hit test and the check for a disabled window.
  if (s.capture && IsWindow(s.capture)) return {s.capture, HTCLIENT};
  HWND h = windowAt(p);
  Window* w = findWindow(h);
  if (!w || h == s.desktop) return {h, HTCLIENT};
  HWND top = topLevelOf(h);
  Window* tw = findWindow(top);
  // A disabled top-level window (the owner of a modal window) takes no input.
  if (tw && (tw->style & WS_DISABLED)) return {top, HTERROR};
  for (;;) {
    LRESULT hit = SendMessage(h, WM_NCHITTEST, 0, pointParam(p));
    // HTTRANSPARENT passes the question up to the parent, until a window answers otherwise or one
    // that is not a child is reached.
    if (hit != HTTRANSPARENT) return {h, hit};
    // Looked up again because the hit-test handler may have destroyed the window.
    w = findWindow(h);
    if (!w || !(w->style & WS_CHILD)) return {h, HTNOWHERE};
    h = w->parent;
  }
}

bool isDoubleClick(HWND hwnd, UINT downMessage, const RawInput& e) {
  State& s = State::get();
  const auto& c = s.lastClick;
  // The limits are inclusive: with a double-click time of 500, a gap of 500 ms still counts and
  // 501 does not. The message must match too, so a left click followed by a right one is no pair.
  return c.valid && c.hwnd == hwnd && c.message == downMessage &&
         kernel::tickDiff(e.time, c.time) <= static_cast<std::int32_t>(s.doubleClickTime) &&
         std::abs(c.pt.x - e.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
         std::abs(c.pt.y - e.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

// Click-to-activate. False when the click is to be eaten.
bool activateOnClick(HWND target, LRESULT hit, UINT message) {
  State& s = State::get();
  HWND top = topLevelOf(target);
  Window* tw = findWindow(top);
  if (!tw || top == s.active || (tw->style & WS_CHILD)) return true;
  LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, top,
                          MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  // MA_NOACTIVATE lets the click through without activating, while MA_ACTIVATEANDEAT activates and
  // makes convertMouse drop the click.
  if (r == MA_NOACTIVATE) return true;
  if (IsWindow(top)) activate(top, WA_CLICKACTIVE);
  return r != MA_ACTIVATEANDEAT;
}

void convertMouse(const RawInput& e) {
  State& s = State::get();
  auto [hwnd, hit] = mouseTarget(e.pt);
  if (!hwnd) return;
  bool captured = s.capture == hwnd;
  UINT clientMsg = WM_MOUSEMOVE;
  if (e.kind == RawInput::Kind::Button) {
    clientMsg = e.right ? (e.down ? WM_RBUTTONDOWN : WM_RBUTTONUP) : (e.down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
  }
  if (!captured) {
    // Sent for moves and buttons alike, and before the HTERROR return, so a disabled window still
    // gets the chance to set the cursor.
    SendMessage(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMsg)));
    if (!IsWindow(hwnd)) return;
  }
  if (hit == HTERROR || hit == HTNOWHERE) return;
  bool down = e.kind == RawInput::Kind::Button && e.down;
  if (down && !captured && !activateOnClick(hwnd, hit, clientMsg)) return;
  // The activation handlers may have destroyed the target.
  if (!IsWindow(hwnd)) return;
  bool client = captured || hit == HTCLIENT;
  UINT message = clientMsg;
  if (down) {
    Window* w = findWindow(hwnd);
    // Outside the client area double clicks need no CS_DBLCLKS.
    bool dblAllowed = !client || (w && (w->cls->wc.style & CS_DBLCLKS));
    if (dblAllowed && isDoubleClick(hwnd, clientMsg, e)) {
      message = clientMsg + 2;  // the DBLCLK message follows UP
      // Forgotten so that a third quick click starts a new pair instead of making a second double
      // click.
      s.lastClick.valid = false;
    } else {
      s.lastClick = State::Click{hwnd, clientMsg, e.time, e.pt, true};
    }
  }
  if (client) {
    POINT p = e.pt;
    ScreenToClient(hwnd, &p);
    queueInput(hwnd, message, mouseFlags(), pointParam(p), e);
  } else {
    // Non-client messages run in the same order as the client ones, so the offset carries over:
    // WM_LBUTTONDOWN (0x201) becomes WM_NCLBUTTONDOWN (0xA1). They carry the hit code and screen
    // coordinates, not flags and client coordinates.
    UINT nc = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    queueInput(hwnd, nc, static_cast<WPARAM>(hit), pointParam(e.pt), e);
  }
}

LPARAM keyParam(WORD vk, bool down, bool wasDown, bool alt) {
  // The low word is a repeat count of 1. The first press of VK_RETURN (0x0D) gives 0x000D0001, and
  // a repeat while it is held gives 0x400D0001.
  std::uint32_t lp = 1;
  lp |= static_cast<std::uint32_t>(vk & 0xFF) << 16;  // no scan codes here: the key stands in
  if (alt) lp |= 1u << 29;
  if (wasDown) lp |= 1u << 30;
  if (!down) lp |= 1u << 31;
  return static_cast<LPARAM>(static_cast<std::int32_t>(lp));
}

void convertKey(const RawInput& e) {
  State& s = State::get();
  // eventKeys does not yet hold this event, so Alt's own press has to be recognised by its key.
  bool alt = isDown(s.eventKeys, VK_MENU) || e.key == VK_MENU;
  HWND target = s.focus && IsWindow(s.focus) ? s.focus : s.active;
  if (!target || !IsWindow(target)) return;
  // Without a focus window the keys go to the active window as system keys. Ctrl cancels this
  // below, so Ctrl+Alt combinations arrive as plain WM_KEYDOWN.
  bool sys = alt || e.key == VK_F10 || !s.focus;
  bool ctrl = isDown(s.eventKeys, VK_CONTROL);
  UINT msg = e.down ? (sys && !ctrl ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys && !ctrl ? WM_SYSKEYUP : WM_KEYUP);
  // Must be read before setKey marks the key as down, or each press would look like a repeat.
  bool wasDown = e.down && isDown(s.eventKeys, e.key);
  setKey(s.eventKeys, e.key, e.down);
  queueInput(target, msg, e.key, keyParam(e.key, e.down, wasDown, alt && !ctrl), e);
}

void convertChar(const RawInput& e) {
  State& s = State::get();
  HWND target = s.focus && IsWindow(s.focus) ? s.focus : s.active;
  if (!target || !IsWindow(target)) return;
  queueInput(target, s.focus ? WM_CHAR : WM_SYSCHAR, e.key, 1, e);
}

}  // namespace

bool convertRawInput() {
  State& s = State::get();
  if (s.raw.empty()) return false;
  RawInput e = s.raw.front();
  // Removed before converting, because handlers run by SendMessage can add events, as
  // ReleaseCapture does.
  s.raw.pop_front();
  switch (e.kind) {
    case RawInput::Kind::Move: convertMouse(e); break;
    case RawInput::Kind::Button:
      // Set before convertMouse so that mouseFlags counts this button: a left press carries
      // MK_LBUTTON and its release does not.
      setKey(s.eventKeys, e.right ? VK_RBUTTON : VK_LBUTTON, e.down);
      convertMouse(e);
      break;
    case RawInput::Kind::Key: convertKey(e); break;
    case RawInput::Kind::Char: convertChar(e); break;
    case RawInput::Kind::AltTaken:
      s.altAlone = false;
      s.altTaken = isDown(s.eventKeys, VK_MENU);
      break;
  }
  // True means an event was used up, even if it queued no message.
  return true;
}

void noteInputTaken(const MSG& m) {
  State& s = State::get();
  // Alt pressed and released with nothing in between opens the menu bar.
  if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
    if (m.wParam == VK_MENU) {
      // Only the first press counts, and keys is updated further down so that it can be told from
      // a repeat. A repeat must not set altAlone again after another key has cleared it.
      if (!isDown(s.keys, VK_MENU)) s.altAlone = !s.altTaken;
    } else {
      s.altAlone = false;
    }
  } else if (m.message >= WM_LBUTTONDOWN && m.message <= WM_MOUSELAST) {
    s.altAlone = false;
  } else if ((m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == VK_MENU) {
    s.altTaken = false;
  }
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: setKey(s.keys, m.wParam, true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: setKey(s.keys, m.wParam, false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: setKey(s.keys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: setKey(s.keys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: setKey(s.keys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: setKey(s.keys, VK_RBUTTON, false); break;
    default: break;
  }
}

}  // namespace user

namespace user::input {

void mouseMove(int x, int y) {
  State& s = State::get();
  const gdi::Surface& screen = gdi::Screen::system().surface();
  // The inner max keeps the upper bound from falling below 0 on an empty surface, which std::clamp
  // does not allow. A width of 640 gives 0 to 639.
  x = std::clamp(x, 0, std::max(0, screen.width - 1));
  y = std::clamp(y, 0, std::max(0, screen.height - 1));
  s.cursor = POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  RawInput e;
  e.kind = RawInput::Kind::Move;
  e.pt = s.cursor;
  pushRaw(e);
}

void mouseButton(Button button, bool down) {
  State& s = State::get();
  WORD vk = button == Button::Left ? VK_LBUTTON : VK_RBUTTON;
  setKey(s.asyncKeys, vk, down);
  RawInput e;
  e.kind = RawInput::Kind::Button;
  e.pt = s.cursor;
  e.right = button == Button::Right;
  e.down = down;
  pushRaw(e);
}

void key(WORD virtualKey, bool down) {
  State& s = State::get();
  setKey(s.asyncKeys, virtualKey, down);
  RawInput e;
  e.kind = RawInput::Kind::Key;
  e.pt = s.cursor;
  e.key = virtualKey;
  e.down = down;
  pushRaw(e);
}

void character(BYTE cp932Byte) {
  RawInput e;
  e.kind = RawInput::Kind::Char;
  e.pt = State::get().cursor;
  e.key = cp932Byte;
  pushRaw(e);
}

void altTakenByHost() {
  RawInput e;
  // Goes through the raw queue to keep its place among the key events, so it concerns only an Alt
  // pressed before it.
  e.kind = RawInput::Kind::AltTaken;
  e.pt = State::get().cursor;
  pushRaw(e);
}

POINT cursorPos() { return State::get().cursor; }

}  // namespace user::input

int GetKeyState(int virtualKey) {
  BYTE k = user::State::get().keys[virtualKey & 0xFF];
  // Sign-extended from 16 bits: a stored 0x81 returns -127, and 0x01 returns 1.
  return static_cast<std::int16_t>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

int GetAsyncKeyState(int virtualKey) {
  BYTE k = user::State::get().asyncKeys[virtualKey & 0xFF];
  return (k & 0x80) ? static_cast<std::int16_t>(0x8000) : 0;
}

HWND SetCapture(HWND hwnd) {
  user::State& s = user::State::get();
  HWND old = s.capture;
  s.capture = IsWindow(hwnd) ? hwnd : 0;
  return old;
}

void ReleaseCapture() {
  user::State& s = user::State::get();
  HWND held = s.capture;
  // Cleared before the move below is queued, so that mouseTarget chooses the window under the
  // pointer.
  s.capture = 0;
  // A mouse that left the captured window is already over another one, which
  // is told so at once rather than at the next move.
  if (held && user::windowAt(s.cursor) != held) user::input::mouseMove(s.cursor.x, s.cursor.y);
}

HWND GetCapture() {
  user::State& s = user::State::get();
  return IsWindow(s.capture) ? s.capture : 0;
}

void GetCursorPos(POINT* p) {
  if (p) *p = user::State::get().cursor;
}

// Acts like a real move: the position is clamped to the screen and a move event is queued.
void SetCursorPos(int x, int y) { user::input::mouseMove(x, y); }

UINT GetDoubleClickTime() { return user::State::get().doubleClickTime; }

// Zero restores 500 ms.
void SetDoubleClickTime(UINT ms) { user::State::get().doubleClickTime = ms ? ms : 500; }
