/*
 * Runs a modal box: MessageBox disables the program's other top-level windows, builds the box with
 * its children and pumps messages until the box's state says done. An answer comes from a button's
 * WM_COMMAND, from WM_CLOSE or from a key that boxKey takes first, and all of them end in
 * answer(). The state lives from WM_NCCREATE to WM_NCDESTROY, so code that runs after messages
 * were pumped looks it up again instead of keeping a pointer.
 */
#include "platform/user/msgbox/message_box.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/kernel/tasks.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/msgbox/message_box_icons.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

const char* const kMessageBoxClass = "#32770";

namespace {

// One per box window. `buttons` runs left to right, and its indices serve for the focus and for
// the default button.
struct BoxState {
  UINT style = 0;
  int answer = 0;
  bool done = false;
  std::vector<HWND> buttons;
  unsigned char pressedByLetter = 0;  // a letter key answered; the character it types is not the owner's
};

using States = ControlStates<BoxState>;

// Only records the answer; the window stays until MessageBox has read it. As the flag is in the
// box's state, a click dispatched by some other message loop ends the wait too.
void answer(HWND box, int id) {
  if (BoxState* s = States::system().find(box)) {
    s->answer = id;
    s->done = true;
  }
}

LRESULT messageBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // The state exists before CreateWindowEx returns, which createBox relies on when it uses
    // find() without a null check.
    case WM_NCCREATE: States::system().create(hwnd); return DefWindowProc(hwnd, msg, wp, lp);
    case WM_NCDESTROY: States::system().destroy(hwnd); return DefWindowProc(hwnd, msg, wp, lp);
    case WM_COMMAND:
      // In the 16-bit WM_COMMAND the button's id is in wp, its handle in the low word of lp and
      // the notification in the high word. press() packs it the same way.
      if (HIWORD(static_cast<std::uint32_t>(lp)) == BN_CLICKED) answer(hwnd, wp);
      return 0;
    // Not passed on to DefWindowProc, which would destroy the box before its answer was read. In a
    // Yes/No box the escape answer is 0 and the message does nothing.
    case WM_CLOSE:
      if (BoxState* s = States::system().find(hwnd))
        if (int id = messageBoxEscapeAnswer(s->style)) answer(hwnd, id);
      return 0;
    case WM_CTLCOLOR:
      SetTextColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(static_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
      return sysColorBrush(COLOR_WINDOW);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// A window of another running program: a box belongs to the program that
// shows it, and leaves the others' windows alone. A task's instance is its task number.
bool ofAnotherProgram(HWND hwnd) {
  // A window with instance 0, or of a task that no longer runs, counts as this program's own and
  // is disabled with the rest.
  const kernel::Tasks& tasks = kernel::Tasks::system();
  auto instance = static_cast<HTASK>(GetWindowWord(hwnd, GWW_HINSTANCE));
  return instance != 0 && instance != tasks.current() && tasks.isRunning(instance);
}

// Windows that take no input while the box is up: every enabled top-level
// window of this program but the desktop.
BOOL collectEnabled(HWND hwnd, LPARAM lp) {
  auto* list = reinterpret_cast<std::vector<HWND>*>(lp);
  // Windows that were already disabled stay off the list, so closing the box does not enable them
  // by mistake. With nested boxes this keeps the owner disabled until the outer box ends.
  if (hwnd != GetDesktopWindow() && IsWindowEnabled(hwnd) && !ofAnotherProgram(hwnd)) list->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> disableTopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(collectEnabled, reinterpret_cast<LPARAM>(&windows));
  for (HWND w : windows) EnableWindow(w, FALSE);
  return windows;
}

// Returns -1 when no button has the focus; from there Tab goes to button 0, and Enter presses
// button 0.
int focusedButton(const BoxState& s) {
  HWND focus = GetFocus();
  for (std::size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i] == focus) return static_cast<int>(i);
  return -1;
}

// The focused push button is the default one, as in every dialog.
void focusButton(BoxState& s, int index) {
  int n = static_cast<int>(s.buttons.size());
  // Wraps in both directions: with three buttons, -1 becomes 2 and 3 becomes 0. Needs at least one
  // button, which messageBoxButtons gives for every style.
  index = ((index % n) + n) % n;
  for (int i = 0; i < n; ++i)
    SendMessage(s.buttons[static_cast<std::size_t>(i)], BM_SETSTYLE, i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                TRUE);
  SetFocus(s.buttons[static_cast<std::size_t>(index)]);
}

void press(HWND box, HWND button) {
  SendMessage(box, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(button)), MAKELPARAM(button, BN_CLICKED));
}

bool pressByAccessKey(HWND box, const BoxState& s, unsigned char c) {
  for (HWND b : s.buttons)
    if (paint::accessKeyOf(windowText(b)) == c) {
      press(box, b);
      return true;
    }
  return false;
}

// The box's own keys, before the focused button sees them. True when handled.
bool boxKey(HWND box, BoxState& s, const MSG& msg) {
  if (msg.message == WM_KEYDOWN) {
    int at = focusedButton(s);
    switch (msg.wParam) {
      // A negative key state means that the key is down.
      case VK_TAB: focusButton(s, at + (GetKeyState(VK_SHIFT) < 0 ? -1 : 1)); return true;
      case VK_LEFT:
      case VK_UP: focusButton(s, at - 1); return true;
      case VK_RIGHT:
      case VK_DOWN: focusButton(s, at + 1); return true;
      case VK_RETURN: press(box, s.buttons[static_cast<std::size_t>(std::max(at, 0))]); return true;
      case VK_ESCAPE:
        if (int id = messageBoxEscapeAnswer(s.style)) answer(box, id);
        return true;
      default:
        // Letter key codes are the upper-case characters, and adding 32 gives the lower-case one:
        // 'N' (78) becomes 'n' (110), which is then looked up among the access keys.
        if (msg.wParam >= 'A' && msg.wParam <= 'Z' &&
            pressByAccessKey(box, s, static_cast<unsigned char>(msg.wParam + 32))) {
          s.pressedByLetter = static_cast<unsigned char>(msg.wParam + 32);
          return true;
        }
        // Keys left over, such as Space, go on to the focused button.
        return false;
    }
  }
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    unsigned char c = static_cast<unsigned char>(msg.wParam);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    // A WM_CHAR is swallowed even when no button matches; an unmatched WM_SYSCHAR goes on to
    // normal handling.
    return pressByAccessKey(box, s, c) || msg.message == WM_CHAR;
  }
  return false;
}

bool isInput(UINT m) {
  return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
         (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

HWND createBox(HWND owner, const char* text, const char* caption, UINT style, HICON icon) {
  // The text is measured in a memory DC because the window's size must be known before the window
  // exists. The old font goes back in before the DC is deleted.
  HDC measure = CreateCompatibleDC(0);
  HGDIOBJ oldFont = SelectObject(measure, GetStockObject(SYSTEM_FONT));
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  // Lines wrap at five eighths of the screen width, 400 pixels on a 640 pixel screen.
  MessageBoxLayout layout = layoutMessageBox(measure, text ? text : "", style, screenW * 5 / 8);
  SelectObject(measure, oldFont);
  DeleteDC(measure);

  DWORD windowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD exStyle = WS_EX_DLGMODALFRAME | ((style & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
  RECT frame{0, 0, layout.client.cx, layout.client.cy};
  // The layout gives the client area; this grows it by the caption and border to the size
  // CreateWindowEx expects.
  AdjustWindowRectEx(&frame, windowStyle, FALSE, exStyle);
  int w = frame.right - frame.left;
  int h = frame.bottom - frame.top;
  HWND box = CreateWindowEx(exStyle, kMessageBoxClass, caption ? caption : "エラー", windowStyle, (screenW - w) / 2,
                            (screenH - h) / 2, w, h, owner, 0, 0, nullptr);
  if (!box) return 0;
  States::system().find(box)->style = style;

  if (icon) {
    HWND iconWindow = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, layout.icon.left, layout.icon.top, 32,
                                   32, box, 0, 0, nullptr);
    SendMessage(iconWindow, STM_SETICON, icon, 0);
  }
  // SS_NOPREFIX shows an '&' in the text as it is. The id 0xFFFF matches none of the button ids.
  CreateWindow("STATIC", text ? text : "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, layout.text.left,
               layout.text.top, layout.text.right - layout.text.left, layout.text.bottom - layout.text.top, box,
               static_cast<HMENU>(0xFFFF), 0, nullptr);
  std::vector<MessageBoxButton> buttons = messageBoxButtons(style);
  BoxState& s = *States::system().find(box);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The layout was made from the same style, so its rectangles match the buttons index by index.
    const RECT& r = layout.buttons[i];
    HWND b = CreateWindow("BUTTON", buttons[i].caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, r.left,
                          r.top, r.right - r.left, r.bottom - r.top, box, static_cast<HMENU>(buttons[i].id), 0,
                          nullptr);
    s.buttons.push_back(b);
  }
  // A box without Cancel cannot be closed from its system menu.
  HMENU systemMenu = GetSystemMenu(box, FALSE);
  for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST})
    DeleteMenu(systemMenu, command, MF_BYCOMMAND);
  // Deleting the commands can leave separators at the bottom of the menu; they go one by one until
  // the last item is a real one.
  while (GetMenuItemCount(systemMenu) > 0 &&
         (GetMenuState(systemMenu, GetMenuItemCount(systemMenu) - 1, MF_BYPOSITION) & MF_SEPARATOR))
    DeleteMenu(systemMenu, static_cast<UINT>(GetMenuItemCount(systemMenu) - 1), MF_BYPOSITION);
  if (!messageBoxEscapeAnswer(style)) EnableMenuItem(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  return box;
}

}  // namespace

void registerMessageBoxClass() {
  WNDCLASS wc;
  wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = messageBoxProc;
  // A class background given as a system colour is the colour's index plus one.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kMessageBoxClass;
  RegisterClass(&wc);
}

}  // namespace user

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  using namespace user;
  registerStandardClasses();
  // A child window cannot own the box, so its top-level parent does, and that one is activated
  // again at the end.
  HWND ownerTop = owner;
  while (ownerTop && (windowStyle(ownerTop) & WS_CHILD)) ownerTop = GetParent(ownerTop);
  HWND previousFocus = GetFocus();
  HWND previousActive = GetActiveWindow();
  if (GetCapture()) ReleaseCapture();

  // Done before the box is created, so the box itself is not among the disabled windows.
  std::vector<HWND> disabled = disableTopLevelWindows();
  HICON icon = createMessageBoxIcon(style);
  HWND box = createBox(ownerTop, text, caption, style, icon);
  int result = 0;
  if (box) {
    ShowWindow(box, SW_SHOW);
    UpdateWindow(box);
    BoxState& s = *States::system().find(box);
    // The default button's number sits in bits 8 to 11: MB_DEFBUTTON2 (0x0100) gives index 1. A
    // number beyond the last button falls back to the first.
    int defaultIndex = static_cast<int>((style & MB_DEFMASK) >> 8);
    if (defaultIndex >= static_cast<int>(s.buttons.size())) defaultIndex = 0;
    focusButton(s, defaultIndex);
    bool running = user::pumpUntil(
        [box] {
          BoxState* state = States::system().find(box);
          return !state || state->done;
        },
        [box](const MSG& msg) {
          bool forBox = msg.hwnd == box || IsChild(box, msg.hwnd);
          // Keyboard and mouse messages for other windows are swallowed, while the rest, such as
          // paint messages, still reach them.
          if (!forBox) return isInput(msg.message);
          BoxState* state = States::system().find(box);
          return state && boxKey(box, *state, msg);
        });
    // Nothing can ever answer (no input source): the box goes as its close box would close it.
    if (!running)
      if (BoxState* state = States::system().find(box); state && !state->done)
        state->answer = messageBoxEscapeAnswer(style)
                            ? messageBoxEscapeAnswer(style)
                            : GetDlgCtrlID(state->buttons[static_cast<std::size_t>(defaultIndex)]);
    // If the box was destroyed while it was up, there is no state left and the result stays 0.
    if (BoxState* state = States::system().find(box)) {
      result = state->answer;
      // The letter was answered on its key-down, and the character it types may still be queued;
      // it would otherwise land in the window that gets the focus next.
      if (state->pressedByLetter) dropTypedCharacter(state->pressedByLetter);
    }
  }
  // Enabled before the box is destroyed, so that the system finds an enabled window of this
  // program to activate. Some may have been destroyed meanwhile, hence IsWindow.
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  if (box && IsWindow(box)) DestroyWindow(box);
  // The icon belongs to this function and outlives the control that shows it.
  if (icon) DestroyIcon(icon);
  HWND reactivate = ownerTop && IsWindow(ownerTop) ? ownerTop : previousActive;
  if (reactivate && IsWindow(reactivate)) SetActiveWindow(reactivate);
  // Comes after the activation, which can itself move the focus.
  if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
  return result;
}
