/*
 * Draws and runs the 3D panels, frames, check boxes and option buttons on window classes of their
 * own. Each windowProc first offers a message to ownDrawnMessage together with its paint method,
 * and what is left goes on to Control. Changes of state mostly just invalidate the window, and the
 * next paint reads the fields afresh. For the two button kinds, mouse, Space and access key all
 * end in the virtual clicked(), and setValue then stores, repaints and raises Click.
 */
#include "forms/threed.h"

#include "forms/form.h"
#include "forms/gdi_cache.h"
#include "forms/program.h"
#include "forms/window_classes.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"

namespace forms {
namespace {

constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDark = RGB(0, 0, 0);
// Odd, so that the glyph has a middle pixel: the option circle reaches 6 pixels to each side of
// it, 6 + 1 + 6 = 13.
constexpr int kGlyphSize = 13;

// Draws one bevel and shrinks r by its width, so the caller can go on drawing inside it. With no
// bevel or no width, r stays as it was.
void bevelOf(HDC hdc, RECT& r, int style, int width) {
  if (style == ssBevelNone || width <= 0) return;
  bool raised = style == ssBevelRaised;
  user::paint::bevel(hdc, r, raised ? kLight : kShadow, raised ? kShadow : kLight, width);
  InflateRect(&r, -width, -width);
}

// Text with "&" access keys, optionally with a light and a dark copy beside it.
void drawCaption(HDC hdc, const std::string& caption, const RECT& r, UINT format, COLORREF color, int font3D) {
  RECT t = r;
  SetBkMode(hdc, TRANSPARENT);
  if (font3D != ssNone3D) {
    bool raised = font3D == ssRaisedLight || font3D == ssRaisedHeavy;
    int depth = (font3D == ssRaisedHeavy || font3D == ssInsetHeavy) ? 2 : 1;
    // The farthest copies come first, so nearer ones lie over them: a heavy style draws at 2
    // pixels, then at 1. The caption itself is drawn after the loop and covers them all.
    for (int d = depth; d >= 1; --d) {
      RECT shadow = t;
      OffsetRect(&shadow, raised ? d : -d, raised ? d : -d);
      SetTextColor(hdc, raised ? kShadow : kLight);
      DrawText(hdc, caption.c_str(), static_cast<int>(caption.size()), &shadow, format);
      RECT light = t;
      OffsetRect(&light, raised ? -d : d, raised ? -d : d);
      SetTextColor(hdc, raised ? kLight : kShadow);
      DrawText(hdc, caption.c_str(), static_cast<int>(caption.size()), &light, format);
    }
  }
  SetTextColor(hdc, color);
  DrawText(hdc, caption.c_str(), static_cast<int>(caption.size()), &t, format);
}

}  // namespace

SSPanel::SSPanel(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      BevelOuter(repainting(bevelOuter_)),
      BevelInner(repainting(bevelInner_)),
      BevelWidth(repainting(bevelWidth_)),
      BorderWidth(repainting(borderWidth_)),
      Alignment(repainting(alignment_)),
      Font3D(repainting(font3D_)) {
  isContainer_ = true;
  s_.tabStop = false;
  s_.backColor = RGB(192, 192, 192);
}

// Builds a property over one of the panel's own fields. Both functions keep a reference to that
// field, and the setter keeps this, so they are tied to this very object and would still point at
// it from a copy.
Prop<int> SSPanel::repainting(int& field) {
  return Prop<int>([&field] { return field; },
                   [this, &field](const int& v) {
                     field = v;
                     // Without a window nothing needs redrawing, since the first paint will read
                     // the new value.
                     if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
                   });
}

Control::WindowSpec SSPanel::windowSpec() const { return {kPanelClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, false}; }

void SSPanel::writeCaption(const std::string& text) {
  Control::writeCaption(text);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

// Follows the same steps as paint, so the two must change together. With the default values the
// inset is 1 + 3 + 0 = 4 pixels a side, and a client area of 100 by 50 leaves 92 by 42. The answer
// means something only once the window exists.
RECT SSPanel::innerRect() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  int outer = bevelOuter_ == ssBevelNone ? 0 : bevelWidth_;
  int inner = bevelInner_ == ssBevelNone ? 0 : bevelWidth_;
  InflateRect(&r, -(outer + borderWidth_ + inner), -(outer + borderWidth_ + inner));
  return r;
}

void SSPanel::paint(HDC hdc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(hdc, &r, brushFor(s_.backColor));
  // Works from the outside in: bevelOf shrinks r, the border shrinks it further, and the inner
  // bevel and caption use what remains.
  bevelOf(hdc, r, bevelOuter_, bevelWidth_);
  InflateRect(&r, -borderWidth_, -borderWidth_);
  bevelOf(hdc, r, bevelInner_, bevelWidth_);
  if (s_.caption.empty()) return;
  // The alignment constants are laid out as column * 3 + row. ssCenterMiddle is 7, so 7 / 3 = 2
  // picks centre and 7 % 3 = 1 picks middle.
  int column = alignment_ / 3, row = alignment_ % 3;
  UINT format = DT_SINGLELINE |
                (column == 0   ? DT_LEFT
                 : column == 1 ? DT_RIGHT
                               : DT_CENTER) |
                (row == 0   ? DT_TOP
                 : row == 1 ? DT_VCENTER
                            : DT_BOTTOM);
  InflateRect(&r, -1, 0);
  user::paint::FontScope scope(hdc, font());
  drawCaption(hdc, s_.caption, r, format, IsWindowEnabled(hwnd_) ? s_.foreColor : kShadow, font3D_);
}

LRESULT SSPanel::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // A true return means the message is finished and result holds the answer, so Control must not
  // see it again.
  if (ownDrawnMessage(
          msg, wp, lp, [this](HDC hdc) { paint(hdc); }, true, result))
    return result;
  return Control::windowProc(msg, wp, lp);
}

SSFrame::SSFrame(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container) {
  isContainer_ = true;
  s_.tabStop = false;
  s_.backColor = RGB(192, 192, 192);
}

Control::WindowSpec SSFrame::windowSpec() const { return {kFrameClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, false}; }

void SSFrame::writeCaption(const std::string& text) {
  Control::writeCaption(text);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void SSFrame::paint(HDC hdc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(hdc, &r, brushFor(s_.backColor));
  user::paint::FontScope scope(hdc, font());
  // An empty caption measures zero, which puts the top line at the very edge of the window.
  SIZE text = s_.caption.empty() ? SIZE{} : user::paint::prefixedExtent(hdc, s_.caption);
  // The line runs through the middle of the caption: text 14 pixels high puts it at 7.
  int top = text.cy / 2;
  // An etched line: dark then light, one pixel apart (reversed when raised).
  COLORREF first = ShadowStyle == 0 ? kShadow : kLight, second = ShadowStyle == 0 ? kLight : kShadow;
  // One pixel is kept free at the right and bottom, because the second rectangle is the same one
  // moved by one pixel and would otherwise be cut off.
  RECT outer{r.left, static_cast<std::int16_t>(r.top + top), static_cast<std::int16_t>(r.right - 1),
             static_cast<std::int16_t>(r.bottom - 1)};
  user::paint::frameColor(hdc, outer, first);
  RECT inner = outer;
  OffsetRect(&inner, 1, 1);
  user::paint::frameColor(hdc, inner, second);
  if (s_.caption.empty()) return;
  // Wipes the part of the line behind the caption, so it has to come after both rectangles and
  // before the text. A caption 30 pixels wide clears 6 to 40, and the text then takes 8 to 38.
  RECT gap{6, 0, static_cast<std::int16_t>(6 + text.cx + 4), static_cast<std::int16_t>(text.cy)};
  FillRect(hdc, &gap, brushFor(s_.backColor));
  RECT t = gap;
  InflateRect(&t, -2, 0);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, IsWindowEnabled(hwnd_) ? s_.foreColor : kShadow);
  DrawText(hdc, s_.caption.c_str(), static_cast<int>(s_.caption.size()), &t, DT_SINGLELINE | DT_LEFT | DT_TOP);
}

LRESULT SSFrame::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (ownDrawnMessage(
          msg, wp, lp, [this](HDC hdc) { paint(hdc); }, false, result))
    return result;
  return Control::windowProc(msg, wp, lp);
}

SSButton::SSButton(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      Value([this] { return value_; }, [this](const bool& v) { assignValue(v); }) {
  s_.backColor = RGB(192, 192, 192);
}

void SSButton::writeCaption(const std::string& text) {
  Control::writeCaption(text);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

// The new value is stored before Click is raised, so a handler that reads Value sees it. Setting
// the value it already has neither repaints nor raises. The event comes last, so nothing here
// touches the object after the handler has run.
void SSButton::setValue(bool value, bool raise) {
  bool changed = value != value_;
  value_ = value;
  if (hwnd_ && changed) InvalidateRect(hwnd_, nullptr, TRUE);
  if (raise && changed) raiseClick();
}

void SSButton::raiseClick() {
  std::int16_t v = value_ ? -1 : 0;
  // Nothing is raised at design time or when no handler is set.
  if (Click && !Program::system().designMode()) Click(v);
}

// Acts like a mouse click, focus included, and returns true only if the key was this control's.
// Key 0 is refused up front, so it cannot match any caption.
bool SSButton::accessKeyPressed(unsigned char key) {
  if (key == 0 || user::paint::accessKeyOf(s_.caption) != key) return false;
  SetFocus();
  clicked();
  return true;
}

void SSButton::paint(HDC hdc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(hdc, &r, brushFor(s_.backColor));
  // Centres the glyph in the height: a window 21 pixels high gives (21 - 13) / 2 = 4, so the box
  // runs from 4 to 17.
  int top = (r.bottom - kGlyphSize) / 2;
  RECT box{0, static_cast<std::int16_t>(top), kGlyphSize, static_cast<std::int16_t>(top + kGlyphSize)};
  drawGlyph(hdc, box);
  user::paint::FontScope scope(hdc, font());
  RECT text{static_cast<std::int16_t>(kGlyphSize + 5), 0, r.right, r.bottom};
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, IsWindowEnabled(hwnd_) ? s_.foreColor : kShadow);
  DrawText(hdc, s_.caption.c_str(), static_cast<int>(s_.caption.size()), &text, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
  // DrawFocusRect inverts pixels, so a second call on the same spot would erase it. That is why
  // the background is filled anew at the start of each paint.
  if (GetFocus() == hwnd_ && !s_.caption.empty()) {
    SIZE extent = user::paint::prefixedExtent(hdc, s_.caption);
    int textTop = (r.bottom - extent.cy) / 2;
    RECT focus{static_cast<std::int16_t>(text.left - 1), static_cast<std::int16_t>(textTop - 1),
               static_cast<std::int16_t>(text.left + extent.cx + 1),
               static_cast<std::int16_t>(textTop + extent.cy + 1)};
    DrawFocusRect(hdc, &focus);
  }
}

LRESULT SSButton::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT handled = 0;
  if (ownDrawnMessage(
          msg, wp, lp, [this](HDC hdc) { paint(hdc); }, false, handled))
    return handled;
  switch (msg) {
    // The window class asks for double clicks, so the second of two quick presses arrives as
    // WM_LBUTTONDBLCLK. Treating it as a press keeps that click from being lost.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      LRESULT result = Control::windowProc(msg, wp, lp);
      // Control handles the message first, and the window may be gone when it returns.
      if (hwnd_) {
        ::SetFocus(hwnd_);
        // With the mouse captured, the release arrives here even if the pointer has left the
        // window.
        SetCapture(hwnd_);
        pressed_ = true;
      }
      return result;
    }
    case WM_LBUTTONUP: {
      LRESULT result = Control::windowProc(msg, wp, lp);
      if (pressed_) {
        // Cleared before clicked() runs, so the press is already over when a handler gets control.
        pressed_ = false;
        ReleaseCapture();
        RECT r;
        GetClientRect(hwnd_, &r);
        // The casts keep the sign: a release 5 pixels left of the window comes as 65531 and must
        // read as -5. Such a release fails the test below and cancels the click.
        POINT p{static_cast<std::int16_t>(LOWORD(lp)), static_cast<std::int16_t>(HIWORD(lp))};
        if (PtInRect(&r, p)) clicked();
      }
      return result;
    }
    case WM_KEYDOWN:
      // Space acts on the key press and is not passed on to Control.
      if (wp == VK_SPACE) {
        clicked();
        return 0;
      }
      return Control::windowProc(msg, wp, lp);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT result = Control::windowProc(msg, wp, lp);
      // The focus rectangle is drawn only while focused, so both gaining and losing focus need a
      // repaint.
      if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
      return result;
    }
    // Asks for no keys of its own, leaving Tab and the arrows to the dialog navigation.
    case WM_GETDLGCODE: return 0;
    default: return Control::windowProc(msg, wp, lp);
  }
}

Control::WindowSpec SSCheck::windowSpec() const { return {kCheckClass, WS_TABSTOP, 0, false}; }

void SSCheck::clicked() { setValue(!value_, true); }

void SSCheck::drawGlyph(HDC hdc, const RECT& box) const {
  // Two sunken rings of one pixel each take 4 off the 13, leaving a 9 by 9 field for the tick.
  RECT r = box;
  user::paint::bevel(hdc, r, kShadow, kLight, 1);
  InflateRect(&r, -1, -1);
  user::paint::bevel(hdc, r, kDark, RGB(192, 192, 192), 1);
  InflateRect(&r, -1, -1);
  user::paint::fillColor(hdc, r, IsWindowEnabled(hwnd_) ? kLight : RGB(192, 192, 192));
  if (!value_) return;
  // A tick of three-pixel-thick strokes.
  COLORREF ink = IsWindowEnabled(hwnd_) ? kDark : kShadow;
  int x = r.left + 1, y = r.top + 3;
  for (int i = 0; i < 7; ++i) {
    // The offset runs 0, 1, 2 and then 1, 0, -1, -2: a short stroke down, then a longer one up to
    // the right.
    int dy = i < 3 ? i : 4 - i;
    for (int t = 0; t < 3; ++t) SetPixel(hdc, x + i, y + 1 + dy + t, ink);
  }
}

SSOption::SSOption(Form* form, std::string name, int index, Control* container)
    : SSButton(form, std::move(name), index, container) {}

void SSOption::assignValue(bool value) {
  // The others are cleared first, so a Click handler finds just this option set in the group.
  if (value) clearSiblings();
  setValue(value, true);
}

Control::WindowSpec SSOption::windowSpec() const { return {kOptionClass, WS_TABSTOP, 0, false}; }

// The group is the direct children of the container, or of the form if there is none. The others
// change without raising Click.
void SSOption::clearSiblings() {
  Control* parent = container() ? container() : &form();
  for (Control* c : parent->children()) {
    if (auto* option = dynamic_cast<SSOption*>(c); option && option != this) option->setValue(false, false);
  }
}

void SSOption::clicked() {
  if (value_) {
    // Value does not change here, so setValue would stay silent; a click on the chosen option
    // still raises Click.
    raiseClick();
    return;
  }
  clearSiblings();
  setValue(true, true);
}

void SSOption::drawGlyph(HDC hdc, const RECT& box) const {
  // A sunken circle: shadow on the upper left half, light on the lower right, white inside.
  int cx = box.left + kGlyphSize / 2, cy = box.top + kGlyphSize / 2;
  for (int y = -6; y <= 6; ++y) {
    for (int x = -6; x <= 6; ++x) {
      // Squared distance from the centre picks the ring: (6, 0) gives 36, the outer one; (5, 0)
      // gives 25, the inner one; (4, 0) gives 16, the white field; (6, 3) gives 45 and is skipped.
      // The dot takes distances up to 5, so (2, 1) is in and (2, 2) is out.
      int d = x * x + y * y;
      if (d > 42) continue;
      COLORREF c = d >= 30   ? ((x + y) < 0 ? kShadow : kLight)
                   : d >= 20 ? ((x + y) < 0 ? kDark : RGB(192, 192, 192))
                             : kLight;
      if (value_ && d <= 5) c = IsWindowEnabled(hwnd_) ? kDark : kShadow;
      SetPixel(hdc, cx + x, cy + y, c);
    }
  }
}

}  // namespace forms
