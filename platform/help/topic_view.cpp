/*
 * Shows one topic as wrapped text with jumps and scrolls it line by line. showTopic stores file
 * and topic, then relayout has layTopic and layBlock cut the blocks into lines of placed pieces;
 * painting, hit testing, Tab and scrolling work from those lines. The scroll position is a line
 * index, which offsetY turns into pixels, so a new layout has to be followed by a clamp of it. A
 * click or Enter goes through follow to the handler, which may show another topic and so replace
 * the lines. The state lives from WM_NCCREATE to WM_NCDESTROY.
 */
#include "platform/help/topic_view.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/help/line_breaking.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace help {

namespace {

using user::ScrollPart;
using user::VScrollBar;

constexpr COLORREF kJumpColor = RGB(0, 128, 0);
constexpr int kMargin = 8;
constexpr int kTopGap = 6;
constexpr int kLineGap = 2;
constexpr int kParagraphGap = 8;
constexpr int kItemGap = 3;
constexpr int kItemIndent = 12;

// The part of one span that falls on one line. A jump broken over two lines gives two pieces with
// the same ordinal, while two jumps to the same topic share the jump value but differ in ordinal.
struct Piece {
  int x = 0;
  int width = 0;
  std::string text;
  int jump = -1;     // target topic
  int ordinal = -1;  // which jump of the topic, for Tab
};

struct Line {
  int y = 0;  // in the topic, from its start
  int height = 0;
  bool heading = false;
  std::vector<Piece> pieces;
};

struct ViewState {
  std::shared_ptr<const HelpFile> file;
  int topic = -1;
  // An index into lines, not a pixel offset; it has to be below lines.size() whenever there are
  // lines, since offsetY indexes with it.
  int top = 0;
  std::vector<Line> lines;
  int jumpCount = 0;
  int focusedJump = -1;  // -1: none chosen with Tab yet
  int pressedJump = -1;
  user::ScrollTracking scrolling;
  bool laying = false;  // a frame change while laying out sends WM_SIZE back here
  std::function<void(int)> onJump;
  HFONT body = 0;
  HFONT heading = 0;
};

using States = user::ControlStates<ViewState>;

int textWidth(HDC hdc, std::string_view text) { return user::paint::textExtent(hdc, text).cx; }

// One block's lines at `y`, its text `width` pixels wide from `x`.
int layBlock(HDC hdc, ViewState& s, const Block& block, int x, int width, int y, int& ordinal) {
  bool heading = block.kind == Block::Kind::Heading;
  user::paint::FontScope font(hdc, heading ? s.heading : s.body);
  int height = user::paint::lineHeight(hdc) + kLineGap;
  // The spans are joined into one text so that lines break across span borders as in plain text;
  // spanStart remembers where each span began. For spans "abc" and "de" it ends up as 0, 3, 5, the
  // last entry being the text's length.
  std::string text;
  std::vector<std::size_t> spanStart;
  std::vector<int> spanOrdinal;
  for (const Span& span : block.spans) {
    spanStart.push_back(text.size());
    spanOrdinal.push_back(span.jump >= 0 ? ordinal++ : -1);
    text += span.text;
  }
  spanStart.push_back(text.size());
  // Item text starts after the bullet's width, on the continuation lines too, so these hang under
  // the text and not under the bullet.
  int textX = x;
  bool first = true;
  if (block.kind == Block::Kind::Item) textX += textWidth(hdc, "・");
  // Lines come in order, so the spans before a line are never looked at again.
  std::size_t firstSpan = 0;
  for (const LineRange& range :
       breakLines(text, std::max(1, width - (textX - x)), [hdc](std::string_view t) { return textWidth(hdc, t); })) {
    Line line;
    line.y = y;
    line.height = height;
    line.heading = heading;
    if (first && block.kind == Block::Kind::Item) line.pieces.push_back({x, textWidth(hdc, "・"), "・", -1, -1});
    first = false;
    while (firstSpan + 1 < spanStart.size() && spanStart[firstSpan + 1] <= range.begin) ++firstSpan;
    // With spanStart 0, 3, 5 and a line of bytes 2 to 5, span 0 gives bytes 2 to 3 and span 1
    // gives 3 to 5. For an empty span from equals to, and it leaves no piece.
    for (std::size_t i = firstSpan; i + 1 < spanStart.size() && spanStart[i] < range.end; ++i) {
      std::size_t from = std::max(range.begin, spanStart[i]);
      std::size_t to = std::min(range.end, spanStart[i + 1]);
      if (from >= to) continue;
      Piece piece;
      // Measured from the line's own start, not the text's, so a late line in a long paragraph
      // costs no more than an early one.
      piece.x = textX + textWidth(hdc, std::string_view(text).substr(range.begin, from - range.begin));
      piece.text = text.substr(from, to - from);
      piece.width = textWidth(hdc, piece.text);
      piece.jump = block.spans[i].jump;
      piece.ordinal = spanOrdinal[i];
      line.pieces.push_back(std::move(piece));
    }
    s.lines.push_back(std::move(line));
    y += height;
  }
  return y;
}

int layTopic(HWND hwnd, ViewState& s, int width) {
  s.lines.clear();
  s.jumpCount = 0;
  if (!s.file || s.topic < 0) return 0;
  HDC hdc = GetDC(hwnd);
  int y = kTopGap;
  int ordinal = 0;
  const Topic& topic = s.file->topics[static_cast<std::size_t>(s.topic)];
  for (std::size_t b = 0; b < topic.blocks.size(); ++b) {
    const Block& block = topic.blocks[b];
    bool item = block.kind == Block::Kind::Item;
    bool nextIsItem = b + 1 < topic.blocks.size() && topic.blocks[b + 1].kind == Block::Kind::Item;
    // A heading after a paragraph has 8 + 4 = 12 pixels above it and 3 below, so it stands nearer
    // to the text it heads.
    if (block.kind == Block::Kind::Heading && b > 0) y += kParagraphGap / 2;
    y = layBlock(hdc, s, block, kMargin + (item ? kItemIndent : 0), width - 2 * kMargin - (item ? kItemIndent : 0), y,
                 ordinal);
    y += block.kind == Block::Kind::Heading ? kItemGap : (item && nextIsItem ? kItemGap : kParagraphGap);
  }
  ReleaseDC(hwnd, hdc);
  s.jumpCount = ordinal;
  return y;
}

int windowHeight(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r.bottom - r.top;
}

int contentHeight(const ViewState& s) {
  return s.lines.empty() ? 0 : s.lines.back().y + s.lines.back().height + kTopGap;
}

// The first line that can stand at the top with the last line still in view.
int maxTop(HWND hwnd, const ViewState& s) {
  if (s.lines.empty()) return 0;
  int end = contentHeight(s);
  int area = std::max(1, windowHeight(hwnd));
  for (std::size_t i = 0; i < s.lines.size(); ++i)
    if (end - s.lines[i].y + kTopGap <= area) return static_cast<int>(i);
  return static_cast<int>(s.lines.size()) - 1;
}

int offsetY(const ViewState& s) { return s.lines.empty() ? 0 : kTopGap - s.lines[static_cast<std::size_t>(s.top)].y; }

bool hasBar(HWND hwnd) { return (user::windowStyle(hwnd) & WS_VSCROLL) != 0; }

RECT pieceRect(const ViewState& s, const Line& line, const Piece& piece) {
  int y = line.y + offsetY(s);
  return RECT{static_cast<std::int16_t>(piece.x - 1), static_cast<std::int16_t>(y),
              static_cast<std::int16_t>(piece.x + piece.width + 1), static_cast<std::int16_t>(y + line.height)};
}

// The jump (its ordinal) under a client point, -1 for none.
int jumpAt(const ViewState& s, POINT p) {
  for (std::size_t i = static_cast<std::size_t>(s.top); i < s.lines.size(); ++i)
    for (const Piece& piece : s.lines[i].pieces) {
      RECT r = pieceRect(s, s.lines[i], piece);
      if (piece.ordinal >= 0 && PtInRect(&r, p)) return piece.ordinal;
    }
  return -1;
}

// The hand over a jump, the arrow elsewhere.
void setPointer(HWND hwnd, const ViewState& s) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  SetCursor(LoadCursor(0, jumpAt(s, p) >= 0 ? IDC_HAND : IDC_ARROW));
}

// After the text changed under a pointer that has not moved.
void refreshPointer(HWND hwnd, const ViewState& s) {
  POINT p;
  GetCursorPos(&p);
  // Without the check, a scroll by key would change the pointer while it is over some other
  // window.
  if (WindowFromPoint(p) == hwnd) setPointer(hwnd, s);
}

// Lays the topic out, with the scroll bar only when it does not fit.
void relayout(HWND hwnd, ViewState& s) {
  if (s.laying) return;
  s.laying = true;
  RECT window;
  GetWindowRect(hwnd, &window);
  // The window's width, which unlike the client's does not depend on whether the bar is there now.
  // The first layout thus tries without a bar whatever the old state was; if one is needed, the
  // lines are broken again for the narrower width.
  int width = window.right - window.left;
  bool wantBar = layTopic(hwnd, s, width) > windowHeight(hwnd);
  if (wantBar) layTopic(hwnd, s, width - GetSystemMetrics(SM_CXVSCROLL));
  if (wantBar != hasBar(hwnd)) {
    DWORD style = user::windowStyle(hwnd);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wantBar ? style | WS_VSCROLL : style & ~WS_VSCROLL));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  // After the layout, since maxTop reads the new lines: a top kept from a narrower window may lie
  // past the end now.
  s.top = std::clamp(s.top, 0, maxTop(hwnd, s));
  if (s.focusedJump >= s.jumpCount) s.focusedJump = -1;
  s.laying = false;
  RedrawWindow(hwnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  refreshPointer(hwnd, s);
}

VScrollBar scrollBar(HWND hwnd, const ViewState& s) { return user::windowScrollBar(hwnd, s.top, maxTop(hwnd, s)); }

void paintScrollBar(HWND hwnd, const ViewState& s) {
  user::paintWindowScrollBar(hwnd, scrollBar(hwnd, s), s.scrolling.part());
}

void setTop(HWND hwnd, ViewState& s, int top) {
  top = std::clamp(top, 0, maxTop(hwnd, s));
  if (top == s.top) return;
  s.top = top;
  InvalidateRect(hwnd, nullptr, TRUE);
  paintScrollBar(hwnd, s);
  refreshPointer(hwnd, s);
}

int visibleLines(HWND hwnd, const ViewState& s) {
  int area = windowHeight(hwnd);
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(s.top); i < s.lines.size(); ++i, ++n)
    if (s.lines[i].y + s.lines[i].height + offsetY(s) > area) break;
  return std::max(1, n);
}

void scrollByPart(HWND hwnd, ViewState& s, ScrollPart part) {
  // A page is one line less than is in view, so the last line read stays: 20 visible lines move by
  // 19.
  setTop(hwnd, s, user::scrolledPosition(part, s.top, std::max(1, visibleLines(hwnd, s) - 1)));
}

int targetOf(const ViewState& s, int ordinal) {
  for (const Line& line : s.lines)
    for (const Piece& piece : line.pieces)
      if (piece.ordinal == ordinal) return piece.jump;
  return -1;
}

void follow(ViewState& s, int ordinal) {
  int target = targetOf(s, ordinal);
  if (target >= 0 && s.onJump) s.onJump(target);  // may show another topic in this view
}

// Tab and Shift+Tab: the next jump, scrolled into view.
void focusNextJump(HWND hwnd, ViewState& s, bool back) {
  if (s.jumpCount == 0) return;
  // With none chosen, Tab takes the first jump and Shift+Tab the last. After that it goes round:
  // of 3 jumps, Tab from 2 gives (2 + 1) % 3 = 0 and Shift+Tab from 0 gives (0 + 2) % 3 = 2.
  if (s.focusedJump < 0) s.focusedJump = back ? s.jumpCount - 1 : 0;
  else s.focusedJump = (s.focusedJump + (back ? s.jumpCount - 1 : 1)) % s.jumpCount;
  for (std::size_t i = 0; i < s.lines.size(); ++i)
    for (const Piece& piece : s.lines[i].pieces)
      if (piece.ordinal == s.focusedJump) {
        int line = static_cast<int>(i);
        if (line < s.top) setTop(hwnd, s, line);
        else if (line >= s.top + visibleLines(hwnd, s)) setTop(hwnd, s, line - visibleLines(hwnd, s) + 1);
        // The highlight has moved even when setTop had nothing to scroll.
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
      }
}

void paintView(HWND hwnd, HDC hdc, const ViewState& s) {
  RECT client = user::clientRect(hwnd);
  user::paint::fillSysColor(hdc, client, COLOR_WINDOW);
  bool focused = user::hasFocus(hwnd);
  for (std::size_t i = static_cast<std::size_t>(s.top); i < s.lines.size(); ++i) {
    const Line& line = s.lines[i];
    int y = line.y + offsetY(s);
    if (y >= client.bottom) break;
    user::paint::FontScope font(hdc, line.heading ? s.heading : s.body);
    for (const Piece& piece : line.pieces) {
      COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
      if (piece.ordinal >= 0) {
        color = kJumpColor;
        if (focused && piece.ordinal == s.focusedJump) {
          RECT r = pieceRect(s, line, piece);
          user::paint::fillSysColor(hdc, r, COLOR_HIGHLIGHT);
          color = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        // The last row of the text itself, above the line gap: y + 15 for a line height of 16.
        int underline = y + user::paint::lineHeight(hdc) - 1;
        user::paint::fillColor(hdc,
                               RECT{static_cast<std::int16_t>(piece.x), static_cast<std::int16_t>(underline),
                                    static_cast<std::int16_t>(piece.x + piece.width),
                                    static_cast<std::int16_t>(underline + 1)},
                               color);
      }
      user::paint::drawText(hdc, piece.x, y, piece.text, color);
    }
  }
}

LRESULT viewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    ViewState& s = States::system().create(hwnd);
    s.body = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
    s.heading = CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "");
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ViewState* s = States::system().find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_NCDESTROY:
      DeleteObject(s->body);
      DeleteObject(s->heading);
      States::system().destroy(hwnd);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SIZE: relayout(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      paintView(hwnd, hdc, *s);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    // paintView highlights the chosen jump only while the view has the focus, so both changes need
    // a repaint.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETCURSOR: {
      if (LOWORD(static_cast<std::uint32_t>(lp)) != HTCLIENT) return DefWindowProc(hwnd, msg, wp, lp);
      setPointer(hwnd, *s);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      s->pressedJump = jumpAt(*s, user::pointFromLParam(lp));
      if (s->pressedJump >= 0) {
        s->focusedJump = s->pressedJump;
        // Capture brings the button-up here even when the pointer has left the view; without it
        // pressedJump would stay set.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP: {
      int pressed = s->pressedJump;
      // Cleared before follow, whose handler may show another topic in which this ordinal means a
      // different jump.
      s->pressedJump = -1;
      if (s->scrolling.active()) {
        s->scrolling.stop();
        ReleaseCapture();
        paintScrollBar(hwnd, *s);
        return 0;
      }
      if (pressed < 0) return 0;
      ReleaseCapture();
      // The jump is followed only when the button comes up on the one it went down on; equal
      // ordinals let the two points be in different pieces of it.
      if (jumpAt(*s, user::pointFromLParam(lp)) == pressed) follow(*s, pressed);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (auto dragged = s->scrolling.drag(hwnd, scrollBar(hwnd, *s), lp)) setTop(hwnd, *s, *dragged);
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // A press on the bar gives no WM_LBUTTONDOWN, so the focus is taken here before the bar
      // handles the press.
      if (wp == HTVSCROLL) SetFocus(hwnd);
      [[fallthrough]];
    case WM_NCPAINT:
      return s->scrolling.nonClientMessage(
          hwnd, msg, wp, lp, [&] { return scrollBar(hwnd, *s); },
          [&](ScrollPart part) { scrollByPart(hwnd, *s, part); });
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      s->scrolling.stop();
      s->pressedJump = -1;
      return 0;
    case WM_KEYDOWN: {
      int page = std::max(1, visibleLines(hwnd, *s) - 1);
      switch (wp) {
        case VK_TAB: focusNextJump(hwnd, *s, GetKeyState(VK_SHIFT) < 0); return 0;
        case VK_RETURN:
          if (s->focusedJump >= 0) follow(*s, s->focusedJump);
          return 0;
        case VK_UP: setTop(hwnd, *s, s->top - 1); return 0;
        case VK_DOWN: setTop(hwnd, *s, s->top + 1); return 0;
        case VK_PRIOR: setTop(hwnd, *s, s->top - page); return 0;
        case VK_NEXT: setTop(hwnd, *s, s->top + page); return 0;
        case VK_HOME: setTop(hwnd, *s, 0); return 0;
        case VK_END: setTop(hwnd, *s, maxTop(hwnd, *s)); return 0;
        default: return 0;
      }
    }
    case WM_CHAR:
      // Typed letters are the access keys of the help window's buttons. Taken as characters, not
      // as keys, so that the character of the key that opens the search is not typed into it.
      SendMessage(GetParent(hwnd), WM_CHAR, wp, lp);
      return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void registerTopicViewClass() { user::registerControlClass(kTopicViewClass, viewProc, 0, COLOR_WINDOW); }

void showTopic(HWND view, std::shared_ptr<const HelpFile> file, int topic, int top) {
  ViewState* s = States::system().find(view);
  if (!s) return;
  s->file = std::move(file);
  s->topic = topic;
  s->top = top;
  // Ordinals count the jumps of one topic, so an old one would mean some other jump here.
  s->focusedJump = -1;
  // Read through s->file, since file was moved from above. The topic has to be a valid index of a
  // file that is not null.
  SetWindowText(view, s->file->topics[static_cast<std::size_t>(topic)].title.c_str());
  relayout(view, *s);
}

int topLine(HWND view) {
  ViewState* s = States::system().find(view);
  // The value showTopic takes as top to bring the same place back.
  return s ? s->top : 0;
}

void setJumpHandler(HWND view, std::function<void(int)> handler) {
  if (ViewState* s = States::system().find(view)) s->onJump = std::move(handler);
}

// Gives the lines scrolled out of view as well, each as its pieces joined, with the bullet in
// front of an item's first line.
std::vector<std::string> viewLines(HWND view) {
  std::vector<std::string> lines;
  if (ViewState* s = States::system().find(view))
    for (const Line& line : s->lines) {
      std::string text;
      for (const Piece& piece : line.pieces) text += piece.text;
      lines.push_back(text);
    }
  return lines;
}

RECT viewJumpRect(HWND view, const std::string& text) {
  ViewState* s = States::system().find(view);
  RECT client = user::clientRect(view);
  if (s)
    for (std::size_t i = static_cast<std::size_t>(s->top); i < s->lines.size(); ++i)
      for (const Piece& piece : s->lines[i].pieces) {
        RECT r = pieceRect(*s, s->lines[i], piece);
        // A line cut by the bottom edge counts as not in view, and the search begins at top, so a
        // hidden jump gives an empty rectangle.
        if (piece.ordinal < 0 || r.bottom > client.bottom || targetOf(*s, piece.ordinal) < 0) continue;
        // The whole jump's text, which may go on over the next lines.
        std::string whole;
        for (const Line& line : s->lines)
          for (const Piece& p : line.pieces)
            if (p.ordinal == piece.ordinal) whole += p.text;
        if (whole != text) continue;
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ClientToScreen(view, &a);
        ClientToScreen(view, &b);
        return RECT{a.x, a.y, b.x, b.y};
      }
  return RECT{};
}

}  // namespace help
