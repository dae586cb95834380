/*
 * Runs the list box window: its procedure turns window messages into changes of a per-window
 * ListModel and paints the rows from it. Item messages are looked up in a table and answered
 * first; the rest go through a switch, whose default hands over to the common control handling
 * with the paint routine. Mouse, key and character selection meet in userSelect, which scrolls,
 * repaints and notifies the parent, while selection by message skips the notification. The state
 * is created at WM_NCCREATE and has to exist before other messages are handled here. The scroll
 * bar lies outside the client area and is painted separately.
 */
#include "platform/user/controls/list_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/dialog_codes.h"
#include "platform/user/controls/item_messages.h"
#include "platform/user/controls/list_model.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

struct ListBoxState : ControlState {
  ListModel model;
  // Holds only until WM_CREATE or WM_SETFONT measures the font, or LB_SETITEMHEIGHT sets a height.
  int itemHeight = 16;
  bool redraw = true;
  bool selecting = false;  // left button held in the items
  ScrollTracking scrolling;
};

using States = ControlStates<ListBoxState>;

int indexFrom(WPARAM wp) { return static_cast<std::int16_t>(wp); }
bool notifies(HWND hwnd) { return (windowStyle(hwnd) & LBS_NOTIFY) != 0; }

// Counts whole rows only, and at least one: a client area 100 high with 16-high items gives 6. The
// inner max guards the division against a zero height.
int visibleLines(HWND hwnd, const ListBoxState& s) {
  RECT r = clientRect(hwnd);
  return std::max(1, (r.bottom - r.top) / std::max(1, s.itemHeight));
}

VScrollBar scrollBar(HWND hwnd, const ListBoxState& s) {
  // The highest position is the top index that still fills the window: 20 items with 6 visible
  // give 14. When everything fits it is 0, which greys the arrows and removes the thumb.
  return windowScrollBar(hwnd, s.model.topIndex(), std::max(0, s.model.count() - visibleLines(hwnd, s)));
}

void paintScrollBar(HWND hwnd, const ListBoxState& s) {
  paintWindowScrollBar(hwnd, scrollBar(hwnd, s), s.scrolling.part());
}

RECT itemsArea(HWND hwnd, const ListBoxState&) { return clientRect(hwnd); }

void refresh(HWND hwnd, const ListBoxState& s) {
  // With redraw off nothing is invalidated, so many items can be added without repainting; the
  // refresh in WM_SETREDRAW catches up once it is on again.
  if (!s.redraw) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Invalidating reaches only the client area, so the scroll bar has to be painted directly.
  paintScrollBar(hwnd, s);
}

void measureItemHeight(HWND hwnd, ListBoxState& s) { s.itemHeight = controlLineHeight(hwnd, s.font); }

void paintListBox(HWND hwnd, HDC hdc, const ListBoxState& s) {
  RECT items = itemsArea(hwnd, s);
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_LISTBOX);
  COLORREF textColor = GetTextColor(hdc);
  FillRect(hdc, &items, back);
  paint::FontScope font(hdc, s.font);
  bool enabled = IsWindowEnabled(hwnd);
  // One row more than fits whole, so that a partly visible last row is drawn as well.
  int lines = visibleLines(hwnd, s) + 1;
  for (int k = 0; k < lines; ++k) {
    int i = s.model.topIndex() + k;
    if (!s.model.valid(i)) break;
    RECT row{items.left, static_cast<std::int16_t>(items.top + k * s.itemHeight), items.right,
             static_cast<std::int16_t>(items.top + (k + 1) * s.itemHeight)};
    bool selected = i == s.model.selection();
    COLORREF color = enabled ? textColor : GetSysColor(COLOR_GRAYTEXT);
    if (selected) {
      paint::fillSysColor(hdc, row, COLOR_HIGHLIGHT);
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    paint::drawText(hdc, row.left + 2, row.top, s.model.text(i), color);
    if (selected && hasFocus(hwnd)) DrawFocusRect(hdc, &row);
  }
}

void setTop(HWND hwnd, ListBoxState& s, int top) {
  int before = s.model.topIndex();
  s.model.setTopIndex(top, visibleLines(hwnd, s));
  // The model may clamp the request, so the stored top is compared rather than the argument;
  // scrolling at either end then causes no repaint.
  if (s.model.topIndex() != before) refresh(hwnd, s);
}

// A change of selection made by the user: kept visible, and told to the parent.
void userSelect(HWND hwnd, ListBoxState& s, int index) {
  if (!s.model.valid(index)) return;
  s.model.scrollIntoView(index, visibleLines(hwnd, s));
  // Has to be read before select() overwrites the old index. Dragging within one row therefore
  // sends no repeated LBN_SELCHANGE.
  bool changed = s.model.selection() != index;
  s.model.select(index);
  refresh(hwnd, s);
  if (changed && notifies(hwnd)) notifyParent(hwnd, LBN_SELCHANGE);
}

int itemAt(HWND hwnd, const ListBoxState& s, POINT p) {
  RECT items = itemsArea(hwnd, s);
  int row = (p.y - items.top) / std::max(1, s.itemHeight);
  // Division truncates toward zero, so a point 5 above the items would count as row 0. Row -1
  // names the line before the top one, which lets an upward drag scroll.
  if (p.y < items.top) row = -1;
  return s.model.topIndex() + row;
}

void scrollByPart(HWND hwnd, ListBoxState& s, ScrollPart part) {
  // A page is one line less than what is visible, so one line of the old view stays on screen:
  // with 6 visible lines it moves 5.
  setTop(hwnd, s, scrolledPosition(part, s.model.topIndex(), std::max(1, visibleLines(hwnd, s) - 1)));
}

void onKey(HWND hwnd, ListBoxState& s, WORD key) {
  int count = s.model.count();
  // keyedSelection clamps to count - 1 and needs at least one item.
  if (count == 0) return;
  int page = std::max(1, visibleLines(hwnd, s) - 1);
  if (auto target = keyedSelection(key, s.model.selection(), count, page)) userSelect(hwnd, s, *target);
}

// Keep all 15 entries filled: one left out would be zero-initialized to message 0 with
// ItemMessage::Add, and message 0 would then add an item.
constexpr ItemMessageTable kItemMessages = {
    {LB_ADDSTRING, ItemMessage::Add},
    {LB_INSERTSTRING, ItemMessage::Insert},
    {LB_DELETESTRING, ItemMessage::Delete},
    {LB_RESETCONTENT, ItemMessage::Reset},
    {LB_GETCOUNT, ItemMessage::Count},
    {LB_GETCURSEL, ItemMessage::GetSelection},
    {LB_SETCURSEL, ItemMessage::SetSelection},
    {LB_GETTEXT, ItemMessage::GetText},
    {LB_GETTEXTLEN, ItemMessage::GetTextLength},
    {LB_FINDSTRING, ItemMessage::Find},
    {LB_FINDSTRINGEXACT, ItemMessage::FindExact},
    {LB_SELECTSTRING, ItemMessage::SelectString},
    {LB_GETITEMDATA, ItemMessage::GetData},
    {LB_SETITEMDATA, ItemMessage::SetData},
    {LB_DIR, ItemMessage::Directory},
};

}  // namespace

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto& s = States::system().create(hwnd);
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    // Sorting is fixed here from the creation style, before items can arrive; a later change of
    // LBS_SORT does not reach the model.
    s.model = ListModel(cs && (static_cast<DWORD>(cs->style) & LBS_SORT));
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ListBoxState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  if (auto what = findItemMessage(kItemMessages, msg)) {
    ItemAnswer answer = answerItemMessage(s->model, *what, wp, lp);
    int lines = visibleLines(hwnd, *s);
    // The item count may have changed, so the top is clamped again before repainting. With 20
    // items, 6 lines and top 14, deleting one item moves the top to 13.
    s->model.setTopIndex(s->model.topIndex(), lines);
    // A selection set by message is scrolled into view too, but without telling the parent. If the
    // selection was cleared, scrollIntoView does nothing.
    if (answer.changed && (*what == ItemMessage::SetSelection || *what == ItemMessage::SelectString))
      s->model.scrollIntoView(s->model.selection(), lines);
    if (answer.changed) refresh(hwnd, *s);
    return answer.value;
  }
  switch (msg) {
    case WM_CREATE: measureItemHeight(hwnd, *s); return 0;
    case WM_SIZE:
      s->model.setTopIndex(s->model.topIndex(), visibleLines(hwnd, *s));
      refresh(hwnd, *s);
      return 0;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wp);
      // Measuring uses the stored font, so it has to follow the assignment. It also replaces a
      // height set by LB_SETITEMHEIGHT.
      measureItemHeight(hwnd, *s);
      if (lp) refresh(hwnd, *s);
      return 0;
    case WM_SETREDRAW:
      s->redraw = wp != 0;
      refresh(hwnd, *s);
      return 0;
    // Inside a dialog this keeps the arrow keys and typed characters for the list instead of
    // moving the focus or acting as mnemonics.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      refresh(hwnd, *s);
      if (notifies(hwnd)) notifyParent(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      refresh(hwnd, *s);
      if (notifies(hwnd)) notifyParent(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: refresh(hwnd, *s); return 0;

    case WM_NCPAINT:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      return s->scrolling.nonClientMessage(
          hwnd, msg, wp, lp, [&] { return scrollBar(hwnd, *s); },
          [&](ScrollPart part) { scrollByPart(hwnd, *s, part); });
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      s->selecting = true;
      // Capture keeps the moves and the button release coming here when the pointer leaves the
      // window.
      SetCapture(hwnd);
      userSelect(hwnd, *s, itemAt(hwnd, *s, pointFromLParam(lp)));
      return 0;
    }
    case WM_MOUSEMOVE: {
      POINT p = pointFromLParam(lp);
      // A held thumb takes precedence; drag() yields nothing for other parts, and only then can
      // the move extend a selection drag.
      if (auto dragged = s->scrolling.drag(hwnd, scrollBar(hwnd, *s), lp)) {
        setTop(hwnd, *s, *dragged);
      } else if (s->selecting) {
        int count = s->model.count();
        // Beyond either end the nearest item is taken. The count check is needed because clamp
        // must not get an upper bound of -1.
        if (count > 0) userSelect(hwnd, *s, std::clamp(itemAt(hwnd, *s, p), 0, count - 1));
      }
      return 0;
    }
    case WM_LBUTTONUP:
      // Without a press that began here, the release must not give up a capture this list did not
      // take.
      if (s->selecting || s->scrolling.active()) {
        s->selecting = false;
        s->scrolling.stop();
        ReleaseCapture();
        refresh(hwnd, *s);
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      int index = itemAt(hwnd, *s, pointFromLParam(lp));
      // A double click below the last item must not reach the parent as LBN_DBLCLK.
      if (!s->model.valid(index)) return 0;
      userSelect(hwnd, *s, index);
      if (notifies(hwnd)) notifyParent(hwnd, LBN_DBLCLK);
      return 0;
    }
    case WM_CANCELMODE:
      if (s->selecting || s->scrolling.active()) ReleaseCapture();
      s->selecting = false;
      s->scrolling.stop();
      return 0;
    case WM_KEYDOWN: onKey(hwnd, *s, wp); return 0;
    case WM_CHAR: {
      if (wp < 0x20 || text::isLeadByte(static_cast<unsigned char>(wp))) return 0;
      char c = static_cast<char>(wp);
      // The search starts after the selection and wraps, so typing the same letter again steps
      // through the items that begin with it.
      int found = s->model.findPrefix(std::string_view(&c, 1), s->model.selection());
      if (found != ListModel::none) userSelect(hwnd, *s, found);
      return 0;
    }
    case WM_VSCROLL: return 0;

    case LB_GETSEL: return s->model.valid(indexFrom(wp)) ? (s->model.selection() == indexFrom(wp) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT: return LB_ERR;
    case LB_GETTOPINDEX: return s->model.topIndex();
    case LB_SETTOPINDEX:
      // Index 0 is accepted even for an empty list, where valid(0) is false.
      if (!s->model.valid(indexFrom(wp)) && indexFrom(wp) != 0) return LB_ERR;
      setTop(hwnd, *s, indexFrom(wp));
      return 0;
    case LB_GETITEMHEIGHT: return s->itemHeight;
    case LB_SETITEMHEIGHT:
      s->itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<std::uint32_t>(lp))));
      refresh(hwnd, *s);
      return 0;
    case LB_GETITEMRECT: {
      int index = indexFrom(wp);
      if (!s->model.valid(index) || !lp) return LB_ERR;
      RECT items = itemsArea(hwnd, *s);
      // Can be negative for an item scrolled off the top: index 3 with top 5 and height 16 gives
      // row -2 and a rectangle starting 32 above the items.
      int row = index - s->model.topIndex();
      *reinterpret_cast<RECT*>(lp) = RECT{items.left, static_cast<std::int16_t>(items.top + row * s->itemHeight),
                                          items.right,
                                          static_cast<std::int16_t>(items.top + (row + 1) * s->itemHeight)};
      return 0;
    }
    case LB_GETCARETINDEX: return s->model.selection();
    default: return commonControlMessage(hwnd, msg, wp, lp, *s, [&](HDC hdc) { paintListBox(hwnd, hdc, *s); });
  }
}

}  // namespace user
