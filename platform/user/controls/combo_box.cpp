/*
 * Runs a drop-down list control: a field that shows the selected item beside an arrow button, and
 * a LISTBOX popup that exists only while the list is open. Items and selection live in the combo's
 * own model; dropDown copies the texts into the popup, where keys, typed characters and the mouse
 * move just the popup's selection. closeUp then takes that line into the model or puts the earlier
 * selection back, and tells the parent. The combo holds the mouse capture while the list is open,
 * so clicks on the popup arrive at comboBoxProc in the combo's client coordinates.
 */
#include "platform/user/controls/combo_box.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/dialog_codes.h"
#include "platform/user/controls/item_messages.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/list_model.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

// Up to 8 items show in full; a ninth gives the popup WS_VSCROLL.
constexpr int kMaxDroppedLines = 8;

struct ComboState : ControlState {
  ListModel model;
  // Pixels per line, measured again whenever the font changes. dropDown sizes the popup with it
  // and listLineAt divides by it.
  int itemHeight = 16;
  HWND list = 0;  // the dropped-down list, 0 while closed
  // closeUp returns to this on a cancel and compares against it to decide whether CBN_SELCHANGE is
  // due.
  int selectionBeforeDrop = ListModel::none;
};

using States = ControlStates<ComboState>;

void measure(HWND hwnd, ComboState& s) { s.itemHeight = controlLineHeight(hwnd, s.font); }

void paintCombo(HWND hwnd, HDC hdc, const ComboState& s) {
  RECT r = clientRect(hwnd);
  // Must come before GetTextColor: the parent may set the DC's colours while it answers
  // WM_CTLCOLOR.
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_EDIT);
  COLORREF textColor = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(hdc, &r, back);
  paint::frameColor(hdc, r, GetSysColor(COLOR_WINDOWFRAME));
  int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  RECT button{static_cast<std::int16_t>(r.right - buttonWidth), r.top, r.right, r.bottom};
  paint::fillSysColor(hdc, button, COLOR_BTNFACE);
  paint::frameColor(hdc, button, GetSysColor(COLOR_WINDOWFRAME));
  RECT inner = button;
  InflateRect(&inner, -1, -1);
  paint::bevel(hdc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
  paint::arrow(hdc, button, paint::Direction::Down,
               GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // In a client area 100 by 20 with a 16-pixel button, the button starts at x 84 and the field
  // covers x 2 to 83, y 2 to 18.
  RECT field{static_cast<std::int16_t>(r.left + 2), static_cast<std::int16_t>(r.top + 2),
             static_cast<std::int16_t>(button.left - 1), static_cast<std::int16_t>(r.bottom - 2)};
  paint::FontScope font(hdc, s.font);
  if (hasFocus(hwnd)) {
    paint::fillSysColor(hdc, field, COLOR_HIGHLIGHT);
    textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  if (s.model.valid(s.model.selection())) {
    int y = (r.top + r.bottom - paint::lineHeight(hdc)) / 2;
    // The saved state limits the clipping to the text, so a long item is cut at the field's edge
    // and the focus rectangle is drawn without that clip.
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, field.left, field.top, field.right, field.bottom);
    paint::drawText(hdc, field.left + 1, y, s.model.text(s.model.selection()), textColor);
    RestoreDC(hdc, saved);
  }
  if (hasFocus(hwnd)) DrawFocusRect(hdc, &field);
}

void refresh(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

RECT listScreenRect(HWND list) {
  RECT r;
  GetWindowRect(list, &r);
  return r;
}

// Does nothing when the list is already closed, so callers need not check. The popup's selection
// has to be read before the window is destroyed.
void closeUp(HWND hwnd, ComboState& s, bool keepSelection) {
  if (!s.list) return;
  int chosen = static_cast<int>(SendMessage(s.list, LB_GETCURSEL, 0, 0));
  HWND list = s.list;
  // Cleared before the capture is released and the popup destroyed, so a message that arrives
  // during those calls finds the list closed and cannot close it twice.
  s.list = 0;
  if (GetCapture() == hwnd) ReleaseCapture();
  DestroyWindow(list);
  int before = s.selectionBeforeDrop;
  // A popup with no line selected counts as a cancel, even when the caller asked to keep the
  // selection.
  if (keepSelection && s.model.valid(chosen)) s.model.select(chosen);
  else s.model.select(before);
  refresh(hwnd);
  notifyParent(hwnd, CBN_CLOSEUP);
  // Sent after CBN_CLOSEUP, and only if the result differs: going from item 2 to 5 and back to 2
  // before closing reports nothing.
  if (s.model.selection() != before) notifyParent(hwnd, CBN_SELCHANGE);
}

void dropDown(HWND hwnd, ComboState& s) {
  if (s.list) return;
  // Sent before the items are counted, so a parent that fills the combo in its handler gets a
  // popup of the right size and content.
  notifyParent(hwnd, CBN_DROPDOWN);
  RECT window;
  GetWindowRect(hwnd, &window);
  int lines = std::clamp(s.model.count(), 1, kMaxDroppedLines);
  // With 16-pixel lines, 20 items give 8 * 16 + 2 = 130 pixels and an empty list still gets one
  // line, 18 pixels. The extra 2 are for the border.
  int height = lines * s.itemHeight + 2;
  DWORD style = WS_POPUP | WS_BORDER | (s.model.count() > kMaxDroppedLines ? WS_VSCROLL : 0);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  // Opens below the field if the popup fits on the screen, otherwise above it. On a 480-pixel
  // screen a field ending at 400 with a 130-pixel list opens upwards, since 530 exceeds 480.
  int y = window.bottom + height <= screenH ? window.bottom : window.top - height;
  s.list = CreateWindowEx(WS_EX_TOPMOST, "LISTBOX", "", style, window.left, y, window.right - window.left, height, hwnd,
                          0, 0, nullptr);
  if (!s.list) return;
  if (s.font) SendMessage(s.list, WM_SETFONT, s.font, FALSE);
  for (int i = 0; i < s.model.count(); ++i)
    SendMessage(s.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.model.text(i).c_str()));
  s.selectionBeforeDrop = s.model.selection();
  SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(s.model.selection()), 0);
  // Shown without activation, because losing the focus would make the combo close the list again
  // through WM_KILLFOCUS.
  ShowWindow(s.list, SW_SHOWNA);
  UpdateWindow(s.list);
  SetCapture(hwnd);
}

// The list line under a point of the combo's client area, -1 outside the list.
int listLineAt(HWND hwnd, const ComboState& s, LPARAM lp) {
  POINT p = pointFromLParam(lp);
  ClientToScreen(hwnd, &p);
  RECT r = listScreenRect(s.list);
  if (!PtInRect(&r, p)) return -1;
  ScreenToClient(s.list, &p);
  RECT client = clientRect(s.list);
  // The scroll-bar strip gives -2 instead of -1, so that a press there neither selects a line nor
  // closes the list.
  if (p.x >= client.right - ((windowStyle(s.list) & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0)) return -2;
  int top = static_cast<int>(SendMessage(s.list, LB_GETTOPINDEX, 0, 0));
  int line = top + p.y / std::max(1, s.itemHeight);
  return s.model.valid(line) ? line : -1;
}

bool insideCombo(HWND hwnd, LPARAM lp) {
  RECT r = clientRect(hwnd);
  return PtInRect(&r, pointFromLParam(lp)) != 0;
}

// For changes made by the user on the closed field. Choosing the current item again is ignored, so
// the parent hears of real changes only.
void userSelect(HWND hwnd, ComboState& s, int index) {
  if (!s.model.valid(index) || index == s.model.selection()) return;
  s.model.select(index);
  refresh(hwnd);
  notifyParent(hwnd, CBN_SELCHANGE);
}

void onKey(HWND hwnd, ComboState& s, WORD key) {
  bool alt = GetKeyState(VK_MENU) < 0;
  // F4 and Alt with an up or down arrow toggle the list, and work even when there are no items.
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (s.list) closeUp(hwnd, s, true);
    else dropDown(hwnd, s);
    return;
  }
  int count = s.model.count();
  if (count == 0) return;
  if (s.list) {
    if (key == VK_RETURN) return closeUp(hwnd, s, true);
    if (key == VK_ESCAPE) return closeUp(hwnd, s, false);
    // While the list is open the keys move the popup's selection alone; the model and the parent
    // learn of it in closeUp.
    int at = static_cast<int>(SendMessage(s.list, LB_GETCURSEL, 0, 0));
    if (auto target = keyedSelection(key, at, count, 0))
      SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(*target), 0);
    return;
  }
  // The closed field steps with the left and right arrows too.
  WORD step = key == VK_LEFT ? VK_UP : key == VK_RIGHT ? VK_DOWN : key;
  if (auto target = keyedSelection(step, s.model.selection(), count, 0)) userSelect(hwnd, s, *target);
}

constexpr ItemMessageTable kItemMessages = {
    {CB_ADDSTRING, ItemMessage::Add},
    {CB_INSERTSTRING, ItemMessage::Insert},
    {CB_DELETESTRING, ItemMessage::Delete},
    {CB_RESETCONTENT, ItemMessage::Reset},
    {CB_GETCOUNT, ItemMessage::Count},
    {CB_GETCURSEL, ItemMessage::GetSelection},
    {CB_SETCURSEL, ItemMessage::SetSelection},
    {CB_GETLBTEXT, ItemMessage::GetText},
    {CB_GETLBTEXTLEN, ItemMessage::GetTextLength},
    {CB_FINDSTRING, ItemMessage::Find},
    {CB_FINDSTRINGEXACT, ItemMessage::FindExact},
    {CB_SELECTSTRING, ItemMessage::SelectString},
    {CB_GETITEMDATA, ItemMessage::GetData},
    {CB_SETITEMDATA, ItemMessage::SetData},
    {CB_DIR, ItemMessage::Directory},
};

}  // namespace

LRESULT comboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto& s = States::system().create(hwnd);
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    s.model = ListModel(cs && (static_cast<DWORD>(cs->style) & CBS_SORT));
    // Scroll-bar styles are meant for the dropped-down list, which scrolls when it
    // needs to; the field itself keeps no bar beside it.
    SetWindowLong(hwnd, GWL_STYLE,
                  static_cast<LONG>(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & ~(WS_VSCROLL | WS_HSCROLL)));
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ComboState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  // Item messages are answered from the model before anything else. A change made this way
  // repaints the field but sends no CBN_SELCHANGE from here.
  if (auto what = findItemMessage(kItemMessages, msg)) {
    ItemAnswer answer = answerItemMessage(s->model, *what, wp, lp);
    if (answer.changed) refresh(hwnd);
    return answer.value;
  }
  switch (msg) {
    case WM_CREATE: measure(hwnd, *s); return 0;
    // The popup goes without notifications. The combo's state stays until WM_NCDESTROY, which
    // commonControlMessage handles.
    case WM_DESTROY:
      if (s->list) {
        DestroyWindow(s->list);
        s->list = 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wp);
      measure(hwnd, *s);
      if (lp) refresh(hwnd);
      return 0;
    case WM_SETFOCUS:
      refresh(hwnd);
      notifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus cancels: the selection from before the drop comes back.
      closeUp(hwnd, *s, false);
      refresh(hwnd);
      notifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!s->list) {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        dropDown(hwnd, *s);
        return 0;
      }
      if (int line = listLineAt(hwnd, *s, lp); line >= 0) {
        SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
      } else if (line == -1) {
        // A press on the combo itself closes the list and keeps the popup's choice; a press
        // elsewhere cancels.
        closeUp(hwnd, *s, insideCombo(hwnd, lp));
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s->list && (wp & MK_LBUTTON))
        if (int line = listLineAt(hwnd, *s, lp); line >= 0)
          SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
      return 0;
    case WM_LBUTTONUP:
      // Releasing over a line chooses it, so press, drag and release works in one go. The release
      // that ends the opening click falls on the field, gives -1 and leaves the list open.
      if (s->list)
        if (int line = listLineAt(hwnd, *s, lp); line >= 0) {
          SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
          closeUp(hwnd, *s, true);
        }
      return 0;
    case WM_CANCELMODE: closeUp(hwnd, *s, false); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Other Alt combinations, Alt+F4 among them, must reach DefWindowProc for the system to act
      // on them.
      if (msg == WM_SYSKEYDOWN && wp != VK_DOWN && wp != VK_UP) return DefWindowProc(hwnd, msg, wp, lp);
      onKey(hwnd, *s, wp);
      return 0;
    case WM_CHAR: {
      if (wp < 0x20 || text::isLeadByte(static_cast<unsigned char>(wp))) return 0;
      char c = static_cast<char>(wp);
      int found = s->model.findPrefix(std::string_view(&c, 1), s->model.selection());
      if (found == ListModel::none) return 0;
      if (s->list) SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      else userSelect(hwnd, *s, found);
      return 0;
    }
    case CB_SHOWDROPDOWN:
      if (wp) dropDown(hwnd, *s);
      else closeUp(hwnd, *s, true);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s->list ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      if (lp) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // The popup's rectangle replaces the field's while the list is open; both are in screen
        // coordinates.
        if (s->list) GetWindowRect(s->list, &r);
        *reinterpret_cast<RECT*>(lp) = r;
      }
      return CB_OKAY;
    default: return commonControlMessage(hwnd, msg, wp, lp, *s, [&](HDC hdc) { paintCombo(hwnd, hdc, *s); });
  }
}

}  // namespace user
