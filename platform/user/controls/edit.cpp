/*
 * Runs a single-line text field on top of an EditBuffer, which holds the text, caret, selection
 * and length limit. Keys, characters and the mouse change the buffer; refresh then adjusts the
 * horizontal scroll and asks for a repaint, and user edits pass through changed, which also
 * notifies the parent. Positions are byte offsets into the real text and are translated for
 * display, since a password field draws asterisks instead. Pixel positions come from measuring the
 * text before an offset in the control's font, so painting and mouse hits agree.
 */
#include "platform/user/controls/edit.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/dialog_codes.h"
#include "platform/user/controls/edit_buffer.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

constexpr int kInset = 2;  // pixels between the edge and the text

struct EditState : ControlState {
  EditBuffer buffer;
  // Stays 0 without ES_AUTOHSCROLL. Text x and client x are related by client = kInset - scroll +
  // text.
  int scroll = 0;  // pixels of text scrolled off the left
  // True from a button press until release or WM_CANCELMODE; mouse moves extend the selection only
  // in between.
  bool selecting = false;
  // Set by edits that go through changed, cleared by WM_SETTEXT, and read or written by
  // EM_GETMODIFY and EM_SETMODIFY.
  bool modified = false;
};

using States = ControlStates<EditState>;

// Measures in the control's font.
class EditDC {
 public:
  EditDC(HWND hwnd, const EditState& s) : hwnd_(hwnd), hdc_(GetDC(hwnd)), font_(hdc_, s.font) {}
  ~EditDC() { ReleaseDC(hwnd_, hdc_); }
  EditDC(const EditDC&) = delete;
  EditDC& operator=(const EditDC&) = delete;
  HDC get() const { return hdc_; }

 private:
  HWND hwnd_;
  // Has to stay declared before font_, whose constructor selects into this DC.
  HDC hdc_;
  paint::FontScope font_;
};

std::string shown(HWND hwnd, const EditState& s) {
  // One asterisk per character, not per byte, so a double-byte character shows as one.
  if (windowStyle(hwnd) & ES_PASSWORD) return std::string(text::charCount(s.buffer.text()), '*');
  return s.buffer.text();
}

// Byte offset in the text -> offset in what is shown.
std::size_t shownOffset(HWND hwnd, const EditState& s, std::size_t offset) {
  if (!(windowStyle(hwnd) & ES_PASSWORD)) return offset;
  // For a double-byte character followed by "a", byte offset 3 is shown offset 2 in a password
  // field.
  return text::charCount(std::string_view(s.buffer.text()).substr(0, offset));
}

int xOf(HWND hwnd, const EditState& s, HDC hdc, std::size_t offset) {
  std::string t = shown(hwnd, s);
  return paint::textExtent(hdc, std::string_view(t).substr(0, shownOffset(hwnd, s, offset))).cx;
}

// Walks the text by whole characters until one starts beyond x, then picks the nearer boundary, so
// the result never splits a double-byte character. With boundaries at 8 and 16, x 11 gives the
// left one and x 12, the midpoint, the right one. An x left of the text gives 0, past its end the
// text's length.
std::size_t offsetAt(HWND hwnd, const EditState& s, HDC hdc, int x) {
  const std::string& t = s.buffer.text();
  std::size_t best = 0;
  for (std::size_t i = 0; i <= t.size();) {
    int cx = xOf(hwnd, s, hdc, i);
    if (cx > x) {
      int previous = xOf(hwnd, s, hdc, best);
      return (x - previous < cx - x) ? best : i;
    }
    best = i;
    if (i == t.size()) break;
    i += text::charLength(t, i);
  }
  return best;
}

void keepCaretVisible(HWND hwnd, EditState& s) {
  RECT r = clientRect(hwnd);
  int width = std::max(1, r.right - r.left - 2 * kInset);
  if (!(windowStyle(hwnd) & ES_AUTOHSCROLL)) {
    s.scroll = 0;
    return;
  }
  EditDC dc(hwnd, s);
  int caretX = xOf(hwnd, s, dc.get(), s.buffer.caret());
  // Scrolls by a third of the width beyond need, so the text does not shift at each further
  // character. With width 90 and the caret at 100, scroll becomes 100 - 90 + 30 = 40 and the caret
  // stands 60 pixels into the view.
  if (caretX - s.scroll > width) s.scroll = caretX - width + width / 3;
  // The same margin towards the left, stopped at 0: a caret at 20 with scroll 40 gives max(0, 20 -
  // 30) = 0.
  if (caretX < s.scroll) s.scroll = std::max(0, caretX - width / 3);
}

void refresh(HWND hwnd, EditState& s) {
  keepCaretVisible(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The order matters to the parent: the modified flag is already set when EN_UPDATE arrives, and
// EN_CHANGE follows once the scroll is settled and the repaint requested.
void changed(HWND hwnd, EditState& s) {
  s.modified = true;
  notifyParent(hwnd, EN_UPDATE);
  refresh(hwnd, s);
  notifyParent(hwnd, EN_CHANGE);
}

void paintEdit(HWND hwnd, HDC hdc, const EditState& s) {
  RECT r = clientRect(hwnd);
  // Asked for before the text colour is read, because the parent may set it on the DC in its
  // answer.
  HBRUSH back = controlColorBrush(hwnd, hdc, CTLCOLOR_EDIT);
  COLORREF textColor = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(hdc, &r, back);
  paint::FontScope font(hdc, s.font);
  std::string t = shown(hwnd, s);
  int x = kInset - s.scroll;
  // The whole text is drawn first; the selected part is then filled and drawn again over it in the
  // highlight colours.
  paint::drawText(hdc, x, kInset, t, textColor);
  // Without the focus a selection is hidden unless ES_NOHIDESEL is set. While one is shown, no
  // caret is drawn.
  if (s.buffer.hasSelection() && (hasFocus(hwnd) || (windowStyle(hwnd) & ES_NOHIDESEL))) {
    std::size_t from = shownOffset(hwnd, s, s.buffer.selectionStart());
    std::size_t to = shownOffset(hwnd, s, s.buffer.selectionEnd());
    int left = paint::textExtent(hdc, std::string_view(t).substr(0, from)).cx;
    int right = paint::textExtent(hdc, std::string_view(t).substr(0, to)).cx;
    RECT sel{static_cast<std::int16_t>(x + left), static_cast<std::int16_t>(kInset),
             static_cast<std::int16_t>(x + right), static_cast<std::int16_t>(kInset + paint::lineHeight(hdc))};
    paint::fillSysColor(hdc, sel, COLOR_HIGHLIGHT);
    paint::drawText(hdc, x + left, kInset, std::string_view(t).substr(from, to - from),
                    GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (hasFocus(hwnd)) {
    // The caret: a steady one-pixel bar (the window system has no caret of its own).
    int caretX = x + paint::textExtent(hdc, std::string_view(t).substr(0, shownOffset(hwnd, s, s.buffer.caret()))).cx;
    RECT caret{static_cast<std::int16_t>(caretX), static_cast<std::int16_t>(kInset),
               static_cast<std::int16_t>(caretX + 1), static_cast<std::int16_t>(kInset + paint::lineHeight(hdc))};
    paint::fillColor(hdc, caret, textColor);
  }
}

// Returns whether the key was used; the caller passes the others to DefWindowProc. Delete counts
// as used even in a read-only field or with nothing to delete.
bool onKey(HWND hwnd, EditState& s, WORD key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_LEFT: s.buffer.moveLeft(shift); break;
    case VK_RIGHT: s.buffer.moveRight(shift); break;
    case VK_HOME: s.buffer.moveHome(shift); break;
    case VK_END: s.buffer.moveEnd(shift); break;
    case VK_DELETE:
      if (windowStyle(hwnd) & ES_READONLY) return true;
      if (s.buffer.deleteForward()) changed(hwnd, s);
      return true;
    default: return false;
  }
  // Reached by the movement keys alone, which alter caret or selection but not the text, so the
  // parent is not notified.
  refresh(hwnd, s);
  return true;
}

// Measures against the same inner width as keepCaretVisible, the client width less the inset on
// both sides.
bool fitsTheBox(HWND hwnd, const EditState& s) {
  RECT r = clientRect(hwnd);
  EditDC dc(hwnd, s);
  return xOf(hwnd, s, dc.get(), s.buffer.text().size()) <= r.right - r.left - 2 * kInset;
}

void onChar(HWND hwnd, EditState& s, unsigned char c) {
  if (windowStyle(hwnd) & ES_READONLY) return;
  if (c == VK_BACK) {
    if (s.buffer.backspace()) changed(hwnd, s);
    return;
  }
  if (c < 0x20) return;  // control characters, Tab and Enter included, type nothing
  if ((windowStyle(hwnd) & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  if ((windowStyle(hwnd) & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
  std::size_t before = s.buffer.text().size();
  bool hadSelection = s.buffer.hasSelection();
  // The fit can only be measured with the byte already in the text, so a copy is kept to go back
  // to when the result is too wide.
  EditBuffer previous = s.buffer;
  if (s.buffer.typeByte(c)) {
    if (!(windowStyle(hwnd) & ES_AUTOHSCROLL) && !fitsTheBox(hwnd, s)) {
      // Without ES_AUTOHSCROLL the text never grows past the box.
      s.buffer = previous;
      s.buffer.setSelection(static_cast<long>(previous.selectionStart()), static_cast<long>(previous.selectionEnd()));
      notifyParent(hwnd, EN_MAXTEXT);
      return;
    }
    changed(hwnd, s);
  } else if (!text::isLeadByte(c) && !hadSelection && s.buffer.text().size() == before) notifyParent(hwnd, EN_MAXTEXT);
}

// For text set by the program: scroll and modified flag start over, and neither EN_UPDATE nor
// EN_CHANGE is sent. A null text empties the field.
LRESULT replaceText(HWND hwnd, EditState& s, const char* text) {
  s.buffer.setText(text ? text : "");
  s.scroll = 0;
  s.modified = false;
  refresh(hwnd, s);
  return TRUE;
}

}  // namespace

LRESULT editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    EditState& s = States::system().create(hwnd);
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    // The creation text goes straight into the buffer, as no other message has to deliver it.
    if (cs && cs->lpszName) s.buffer.setText(cs->lpszName);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  EditState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_SETCURSOR: SetCursor(LoadCursor(0, IDC_IBEAM)); return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: DefWindowProc(hwnd, msg, wp, lp); return replaceText(hwnd, *s, reinterpret_cast<const char*>(lp));
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // wp counts the terminator: a buffer of 10 takes at most 9 bytes of text. The return value
      // leaves the terminator out.
      std::string cut = text::cutToBytes(s->buffer.text(), static_cast<std::size_t>(wp - 1));
      std::memcpy(reinterpret_cast<char*>(lp), cut.c_str(), cut.size() + 1);
      return static_cast<LRESULT>(cut.size());
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->buffer.text().size());
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wp);
      // Handled here instead of in commonControlMessage because a new font moves the caret's x,
      // and the scroll must follow.
      if (lp) refresh(hwnd, *s);
      return 0;
    case WM_SETFOCUS:
      // Caret and selection are drawn according to the focus, so gaining or losing it needs a
      // repaint.
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      EditDC dc(hwnd, *s);
      // Client x becomes text x by taking off the inset and adding what is scrolled away: x 30
      // with scroll 40 is 30 - 2 + 40 = 68.
      std::size_t at = offsetAt(hwnd, *s, dc.get(), pointFromLParam(lp).x - kInset + s->scroll);
      s->buffer.moveTo(at, (wp & MK_SHIFT) != 0);
      // A double click selects the whole text, not a word.
      if (msg == WM_LBUTTONDBLCLK) s->buffer.setSelection(0, -1);
      s->selecting = true;
      // Keeps mouse moves coming when the pointer leaves the field, so a drag can run past either
      // end.
      SetCapture(hwnd);
      refresh(hwnd, *s);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->selecting) {
        EditDC dc(hwnd, *s);
        s->buffer.moveTo(offsetAt(hwnd, *s, dc.get(), pointFromLParam(lp).x - kInset + s->scroll), true);
        refresh(hwnd, *s);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      if (s->selecting) {
        // Cleared before the capture is released, so a mouse message arriving from then on no
        // longer extends the selection.
        s->selecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN:
      if (onKey(hwnd, *s, wp)) return 0;
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_CHAR: onChar(hwnd, *s, static_cast<unsigned char>(wp)); return 0;
    case EM_GETSEL:
      return MAKELONG(static_cast<WORD>(s->buffer.selectionStart()), static_cast<WORD>(s->buffer.selectionEnd()));
    case EM_SETSEL: {
      // lParam: start in the low word, end in the high word; end -1 = to the end.
      auto start = static_cast<std::int16_t>(LOWORD(static_cast<std::uint32_t>(lp)));
      auto end = static_cast<std::int16_t>(HIWORD(static_cast<std::uint32_t>(lp)));
      // A negative start removes the selection and leaves the caret in place. An lParam of
      // 0xFFFF0000 has start 0 and end -1 and selects everything.
      if (start < 0) {
        s->buffer.setSelection(static_cast<long>(s->buffer.caret()), static_cast<long>(s->buffer.caret()));
      } else {
        s->buffer.setSelection(start, end);
      }
      refresh(hwnd, *s);
      return 0;
    }
    case EM_REPLACESEL:
      if (s->buffer.replaceSelection(lp ? reinterpret_cast<const char*>(lp) : "")) changed(hwnd, *s);
      return 0;
    case EM_LIMITTEXT: s->buffer.setLimit(wp); return 0;
    case EM_GETMODIFY: return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY: s->modified = wp != 0; return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_SETREADONLY: {
      DWORD style = windowStyle(hwnd);
      // The style bit is the only record of this state. The typing and deleting paths test it each
      // time, so the change applies from the next key on.
      style = wp ? (style | ES_READONLY) : (style & ~ES_READONLY);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
      return TRUE;
    }
    case WM_CUT:
    case WM_CLEAR:
      if (!(windowStyle(hwnd) & ES_READONLY) && s->buffer.hasSelection() && s->buffer.replaceSelection(""))
        changed(hwnd, *s);
      return 0;
    default: return commonControlMessage(hwnd, msg, wp, lp, *s, [&](HDC hdc) { paintEdit(hwnd, hdc, *s); });
  }
}

}  // namespace user
