/*
 * Gives the default answers to window messages. DefWindowProc looks the window up and picks a
 * case; a mouse press on the frame becomes a WM_SYSCOMMAND, which goes through the window's
 * procedure again and, if passed on, ends in sysCommand, so a program can step in at either stage.
 * Menu keys and Alt+F4 take the same route, addressed to the top-level window. A message sent on
 * the way may destroy the window, which is why setCursor and positionChanged look the handle up a
 * second time.
 */
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/text/cp932.h"
#include "platform/user/input/cursor.h"
#include "platform/user/desktop/desktop_window.h"
#include "platform/user/input/input.h"
#include "platform/user/windows/nonclient.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

using user::State;
using user::Window;

namespace {

// Each half is a signed 16-bit coordinate: 0x0005FFFE is the point (-2, 5), which an unsigned
// reading would put at x 65534.
POINT pointOf(LPARAM lp) {
  return POINT{static_cast<std::int16_t>(LOWORD(static_cast<std::uint32_t>(lp))),
               static_cast<std::int16_t>(HIWORD(static_cast<std::uint32_t>(lp)))};
}

// An icon's title is not part of its frame, so its strip of the screen is exposed again. Another
// window redraws its caption directly, provided both bits that make up WS_CAPTION are set.
void repaintTitle(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  if (!w || !user::isShown(*w)) return;
  if (IsIconic(hwnd)) {
    user::exposeScreen(gdi::Region(user::iconTitleRect(w->rect)));
  } else if ((w->style & WS_CAPTION) == WS_CAPTION) {
    user::paintCaptionNow(hwnd);
  }
}

void sysCommand(HWND hwnd, WPARAM wp, LPARAM lp) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  const user::MenuHooks& hooks = user::menuHooks();
  // The low four bits are not part of the command: they carry the hit code or the sizing edge that
  // ncLeftDown put there.
  switch (wp & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOVE: {
      if (IsZoomed(hwnd)) break;
      // Only a move that began on the caption has HTCAPTION in the low bits; a plain SC_MOVE
      // counts as not made by mouse.
      bool byMouse = (wp & 0x000F) == HTCAPTION;
      bool moved = user::trackMove(hwnd, pointOf(lp), byMouse);
      // An icon clicked without dragging opens its system menu, the mouse's only way to its commands.
      if (byMouse && !moved && IsIconic(hwnd) && (w->style & WS_SYSMENU))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lp);
      break;
    }
    case SC_SIZE:
      if (!IsZoomed(hwnd) && !IsIconic(hwnd) && (w->style & WS_THICKFRAME)) {
        // Low bits from 1 up name the edge, counted from HTLEFT: 3 becomes HTTOP. With 0 no edge
        // has been chosen yet.
        user::trackSize(hwnd, pointOf(lp), (wp & 0x000F) ? static_cast<LRESULT>((wp & 0x000F) - 1 + HTLEFT) : 0);
      }
      break;
    case SC_MOUSEMENU:
      if (hooks.trackMenu) hooks.trackMenu(hwnd, static_cast<LRESULT>(wp & 0x000F), pointOf(lp), 0);
      break;
    case SC_KEYMENU:
      if (hooks.trackMenu) hooks.trackMenu(hwnd, 0, POINT{}, static_cast<WORD>(lp));
      break;
    default: break;  // the program's own commands and the ones we do not have do nothing
  }
}

// The nearest window in the parent chain that says what to do, as WM_SETCURSOR asks.
LRESULT setCursor(HWND hwnd, WPARAM wp, LPARAM lp) {
  Window* w = user::findWindow(hwnd);
  if (!w) return FALSE;
  if (w->style & WS_CHILD) {
    // The parent is asked first, so an outer window can override the cursor of its children.
    if (SendMessage(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
    // The parent's handler may have destroyed this window.
    if (!(w = user::findWindow(hwnd))) return FALSE;
  }
  // The hit code is signed: HTERROR is -2 and arrives as 0xFFFE, so without the cast its case
  // would not match.
  auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uint32_t>(lp)));
  switch (hit) {
    case HTCLIENT:
      if (w->cls->wc.hCursor) {
        SetCursor(w->cls->wc.hCursor);
        return TRUE;
      }
      return FALSE;
    case HTERROR: return FALSE;
    case HTLEFT:
    case HTRIGHT: SetCursor(LoadCursor(0, IDC_SIZEWE)); return TRUE;
    case HTTOP:
    case HTBOTTOM: SetCursor(LoadCursor(0, IDC_SIZENS)); return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: SetCursor(LoadCursor(0, IDC_SIZENWSE)); return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: SetCursor(LoadCursor(0, IDC_SIZENESW)); return TRUE;
    default: SetCursor(LoadCursor(0, IDC_ARROW)); return TRUE;
  }
}

void ncLeftDown(HWND hwnd, WPARAM hit, LPARAM lp) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  switch (static_cast<LRESULT>(hit)) {
    case HTCAPTION: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp); break;
    case HTSYSMENU:
      if (w->style & WS_SYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lp);
      break;
    case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lp); break;
    case HTMINBUTTON:
      if (user::trackBox(hwnd, HTMINBUTTON)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lp);
      break;
    case HTMAXBUTTON:
      if (user::trackBox(hwnd, HTMAXBUTTON))
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lp);
      break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    // The edge goes into the low bits counted from 1, which keeps 0 free for "no edge": HTTOP
    // gives SC_SIZE + 3, and sysCommand turns it back.
    case HTBOTTOMRIGHT: SendMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE + (hit - HTLEFT + 1)), lp); break;
    default: break;
  }
}

void ncLeftDoubleClick(HWND hwnd, WPARAM hit, LPARAM lp) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  if (hit == HTCAPTION) {
    // hitTest reports the whole icon as caption, so a double click anywhere on it restores the
    // window, maximize box or not.
    if (IsIconic(hwnd)) {
      SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lp);
    } else if (w->style & WS_MAXIMIZEBOX) {
      SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lp);
    }
  } else if (hit == HTSYSMENU && (w->style & WS_SYSMENU)) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lp);
  }
}

LRESULT sysKeyDown(HWND hwnd, WPARAM vk, LPARAM lp) {
  // Bit 29 of lp is set while Alt is held down.
  bool alt = static_cast<std::uint32_t>(lp) & (1u << 29);
  if (alt && vk == VK_F4) {
    HWND top = user::topLevelOf(hwnd);
    // Posted rather than sent, so that the handling of the key is over before the window starts to
    // close.
    if (top) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

LRESULT sysKeyUp(HWND hwnd, WPARAM vk) {
  State& s = State::get();
  // Releasing Alt counts only while altAlone still stands; F10 needs no such condition.
  if ((vk == VK_MENU && s.altAlone) || vk == VK_F10) {
    // Cleared before the send, because the menu may run its own message loop inside it.
    s.altAlone = false;
    HWND top = user::topLevelOf(hwnd);
    if (top) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
  }
  return 0;
}

LRESULT sysChar(HWND hwnd, WPARAM ch, LPARAM lp) {
  bool alt = static_cast<std::uint32_t>(lp) & (1u << 29);
  // Without Alt the character is dropped, unless the top-level window is an icon; then it goes to
  // the menu as if Alt were held.
  if (!alt && !IsIconic(user::topLevelOf(hwnd))) return 0;
  HWND top = user::topLevelOf(hwnd);
  // Alt was used together with a character, so releasing it must not open the menu as well.
  State::get().altAlone = false;
  if (top) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
  return 0;
}

LRESULT getText(const Window& w, WPARAM max, LPARAM lp) {
  char* buffer = reinterpret_cast<char*>(lp);
  if (!buffer || max == 0) return 0;
  // max includes the terminating zero: with max 5 at most 4 bytes of text are copied, and the
  // result does not count the zero.
  std::string t = text::cutToBytes(w.text, static_cast<std::size_t>(max - 1));
  std::memcpy(buffer, t.c_str(), t.size() + 1);
  return static_cast<LRESULT>(t.size());
}

// WM_SIZE and then WM_MOVE are sent from here, so a procedure that keeps WM_WINDOWPOSCHANGED to
// itself does not get them this way.
void positionChanged(HWND hwnd, const WINDOWPOS& pos) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  if (!(pos.flags & SWP_NOSIZE)) {
    RECT c;
    GetClientRect(hwnd, &c);
    WPARAM how = IsIconic(hwnd) ? SIZE_MINIMIZED : IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, how, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
  }
  // The WM_SIZE handler may have destroyed the window, so it is looked up again before the move is
  // reported.
  if (!(pos.flags & SWP_NOMOVE) && (w = user::findWindow(hwnd))) {
    POINT o = user::clientOrigin(*w);
    // A child's position is told in its parent's client coordinates, that of other windows in
    // screen coordinates.
    if (w->style & WS_CHILD) ScreenToClient(w->parent, &o);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
      // The title given at creation takes effect here, when WM_NCCREATE is passed on. TRUE lets
      // the creation continue.
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCDESTROY: return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: sysCommand(hwnd, wp, lp); return 0;
    case WM_NCHITTEST: return user::hitTest(hwnd, pointOf(lp));
    case WM_NCLBUTTONDOWN: ncLeftDown(hwnd, wp, lp); return 0;
    case WM_NCLBUTTONDBLCLK: ncLeftDoubleClick(hwnd, wp, lp); return 0;
    case WM_NCPAINT: user::paintFrame(hwnd, w->captionActive); return 0;
    case WM_NCACTIVATE:
      // Set before painting, because the painting of the caption reads it, now and at a later
      // WM_NCPAINT.
      w->captionActive = wp != 0;
      user::paintFrameNow(hwnd);
      // paintFrame skips icons, so the title under the icon needs its own repaint.
      if (IsIconic(hwnd)) repaintTitle(hwnd);
      return TRUE;
    case WM_ACTIVATE:
      // An icon is activated without taking the keyboard focus.
      if (LOWORD(static_cast<std::uint32_t>(wp)) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD) {
        // A nonzero answer from the parent wins; MA_ACTIVATE is used only when the parents give
        // none.
        if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wp, lp)) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR: return setCursor(hwnd, wp, lp);
    case WM_CANCELMODE:
      if (State::get().capture == hwnd) ReleaseCapture();
      return 0;
    case WM_ERASEBKGND: {
      // Without a class brush nothing is drawn, and 0 reports that the background has not been
      // erased.
      if (!user::resolveClassBrush(w->cls->wc.hbrBackground)) return 0;
      user::fillWithClassBrush(hwnd, static_cast<HDC>(wp));
      return 1;
    }
    case WM_ICONERASEBKGND: {
      // The desktop shows behind the icon.
      RECT r = user::windowRectOnScreen(*w);
      user::paintDesktopBackground(static_cast<HDC>(wp), r, POINT{r.left, r.top});
      return 1;
    }
    case WM_PAINT:
    case WM_PAINTICON: {
      PAINTSTRUCT ps;
      // BeginPaint clears the update region even when nothing is drawn here; without it WM_PAINT
      // would keep coming.
      HDC hdc = BeginPaint(hwnd, &ps);
      if (IsIconic(hwnd)) user::paintIcon(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SETTEXT:
      // Stored before the repaint, which draws w->text. A null pointer empties the title.
      w->text = lp ? reinterpret_cast<const char*>(lp) : "";
      repaintTitle(hwnd);
      return TRUE;
    case WM_GETTEXT: return getText(*w, wp, lp);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CTLCOLOR: {
      HDC hdc = static_cast<HDC>(wp);
      // The high word of lp is the kind of control that asks for its colours.
      if (HIWORD(static_cast<std::uint32_t>(lp)) == CTLCOLOR_SCROLLBAR) {
        SetBkColor(hdc, RGB(255, 255, 255));
        SetTextColor(hdc, RGB(0, 0, 0));
        return user::sysColorBrush(COLOR_SCROLLBAR);
      }
      SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      return user::sysColorBrush(COLOR_WINDOW);
    }
    case WM_WINDOWPOSCHANGED: positionChanged(hwnd, *reinterpret_cast<const WINDOWPOS*>(lp)); return 0;
    case WM_SYSKEYDOWN: return sysKeyDown(hwnd, wp, lp);
    case WM_SYSKEYUP: return sysKeyUp(hwnd, wp);
    case WM_SYSCHAR: return sysChar(hwnd, wp, lp);
    case WM_KEYUP:
      // F10 may also be released as an ordinary key, and it then opens the menu just the same.
      if (wp == VK_F10) return sysKeyUp(hwnd, wp);
      return 0;
    case WM_QUERYDRAGICON: return w->cls->wc.hIcon;
    default: return 0;
  }
}
