/*
 * Keeps a control's settings in step with its window and turns window messages into the control's
 * events. Property setters store into s_ first and touch the window only if there is one;
 * createWindow later builds the window from the same settings. A map from window handle to Control
 * lets the shared windowProcEntry find the object, whose windowProc tries the standard mouse, key
 * and focus events, then notifications from child windows, then the class's own procedure through
 * callBase. Events are held back at design time.
 */
#include "forms/control.h"

#include <unordered_map>

#include "forms/drag.h"
#include "forms/form.h"
#include "forms/gdi_cache.h"
#include "forms/program.h"
#include "forms/twips.h"
#include "platform/gdi/gdi.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/button.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"

namespace forms {
namespace {

// The one table behind fromHwnd; bind and unbind are what change it. Being a function's static, it
// is built on first use, whatever the order in which other globals start.
std::unordered_map<HWND, Control*>& windows() {
  static std::unordered_map<HWND, Control*> map;
  return map;
}

std::int16_t shiftState() {
  std::int16_t shift = 0;
  // GetKeyState sets the top bit while a key is down, which makes its 16-bit result negative; the
  // low bit is only the toggle state.
  if (GetKeyState(VK_SHIFT) < 0) shift |= vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= vbAltMask;
  return shift;
}

unsigned char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The halves of lp are signed: with the mouse captured, a point left of the window arrives as
// 0xFFFF and must read as -1, not 65535.
float twipsX(LPARAM lp) { return static_cast<float>(pixelsToTwips(static_cast<std::int16_t>(LOWORD(lp)))); }
float twipsY(LPARAM lp) { return static_cast<float>(pixelsToTwips(static_cast<std::int16_t>(HIWORD(lp)))); }

}  // namespace

// The setter of one side passes the stored values of the others to Move, while the getters of a
// live window measure it. Width and Height without a window return the stored twips directly, so
// they do not lose precision by going through pixels.
Control::Control(Form* form, std::string name, int index, Control* container)
    : Left([this] { return pixelRect().left * kTwipsPerPixel; }, [this](const int& v) { Move(v, s_.top); }),
      Top([this] { return pixelRect().top * kTwipsPerPixel; }, [this](const int& v) { Move(s_.left, v); }),
      Width([this] { return hwnd_ ? (pixelRect().right - pixelRect().left) * kTwipsPerPixel : s_.width; },
            [this](const int& v) { Move(s_.left, s_.top, v, s_.height); }),
      Height([this] { return hwnd_ ? (pixelRect().bottom - pixelRect().top) * kTwipsPerPixel : s_.height; },
             [this](const int& v) { Move(s_.left, s_.top, s_.width, v); }),
      Enabled([this] { return s_.enabled; },
              [this](const bool& v) {
                s_.enabled = v;
                if (hwnd_) EnableWindow(hwnd_, v);
              }),
      Visible([this] { return s_.visible; },
              [this](const bool& v) {
                s_.visible = v;
                if (hwnd_) ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
              }),
      BackColor([this] { return s_.backColor; },
                [this](const COLORREF& v) {
                  s_.backColor = v;
                  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
                }),
      ForeColor([this] { return s_.foreColor; },
                [this](const COLORREF& v) {
                  s_.foreColor = v;
                  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
                }),
      Caption([this] { return readCaption(); }, [this](const std::string& v) { writeCaption(v); }),
      Tag([this] { return s_.tag; }, [this](const std::string& v) { s_.tag = v; }),
      TabIndex([this] { return s_.tabIndex; }, [this](const int& v) { s_.tabIndex = v; }),
      TabStop([this] { return s_.tabStop; }, [this](const bool& v) { s_.tabStop = v; }),
      MousePointer([this] { return s_.mousePointer; }, [this](const int& v) { s_.mousePointer = v; }),
      FontName([this] { return s_.font.name; },
               [this](const std::string& v) {
                 s_.font.name = v;
                 applyFont();
               }),
      FontSize([this] { return s_.font.size; },
               [this](const double& v) {
                 s_.font.size = v;
                 applyFont();
               }),
      FontBold([this] { return s_.font.bold; },
               [this](const bool& v) {
                 s_.font.bold = v;
                 applyFont();
               }),
      FontItalic([this] { return s_.font.italic; },
                 [this](const bool& v) {
                   s_.font.italic = v;
                   applyFont();
                 }),
      FontUnderline([this] { return s_.font.underline; },
                    [this](const bool& v) {
                      s_.font.underline = v;
                      applyFont();
                    }),
      FontStrikethru([this] { return s_.font.strikethru; },
                     [this](const bool& v) {
                       s_.font.strikethru = v;
                       applyFont();
                     }),
      DragMode([this] { return s_.dragMode; }, [this](const int& v) { s_.dragMode = v; }),
      DragIcon([this] { return s_.dragIcon; },
               [this](const Picture& v) {
                 s_.dragIcon = v;
                 DragTracker::system().iconChanged(*this);
               }),
      form_(form),
      name_(std::move(name)),
      index_(index),
      container_(container) {
  // A form is itself a Control and may pass itself as form; it must not become its own child. A
  // control without a container becomes a child of the form.
  if (form_ && form_ != static_cast<Control*>(this)) {
    Control* parent = container_ ? container_ : form_;
    parent->children_.push_back(this);
    form_->registerControl(this);
  }
}

Control::~Control() {
  // Dropping the map entry matters because a message that still arrives for the handle would
  // otherwise be sent to a destroyed object; without the entry windowProcEntry gives it to
  // DefWindowProc.
  if (hwnd_) unbind();
  if (font_) DeleteObject(font_);
}

Form& Control::form() const { return *form_; }

Control* Control::fromHwnd(HWND hwnd) {
  auto it = windows().find(hwnd);
  return it == windows().end() ? nullptr : it->second;
}

void Control::bind(HWND hwnd) {
  hwnd_ = hwnd;
  windows()[hwnd] = this;
}

void Control::unbind() {
  windows().erase(hwnd_);
  hwnd_ = 0;
}

// Loading the form is attempted only while it is not loaded, so hwnd_ can still be 0 afterwards if
// the window was refused.
void Control::ensureWindow() {
  if (!hwnd_ && form_ && !form_->loaded()) form_->Load();
}

HWND Control::parentWindow() const {
  const Control* parent = container_ ? container_ : form_;
  return parent ? parent->hwnd_ : 0;
}

RECT Control::pixelRect() const {
  if (!hwnd_) {
    // Right and bottom are converted as edges, not as a converted width added to the left,
    // matching applyBounds and createWindow.
    return RECT{static_cast<std::int16_t>(twipsToPixels(s_.left)), static_cast<std::int16_t>(twipsToPixels(s_.top)),
                static_cast<std::int16_t>(twipsToPixels(s_.left + s_.width)),
                static_cast<std::int16_t>(twipsToPixels(s_.top + s_.height))};
  }
  RECT r;
  GetWindowRect(hwnd_, &r);
  HWND parent = GetParent(hwnd_);
  // GetWindowRect answers in screen coordinates, while the settings are relative to the parent's
  // client area. Both corners are mapped as two points; a window without a parent stays in screen
  // coordinates.
  if (parent) MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Control::Move(int left, int top, int width, int height) {
  s_.left = left;
  s_.top = top;
  if (width >= 0) s_.width = width;
  if (height >= 0) s_.height = height;
  applyBounds();
}

void Control::applyBounds() {
  if (!hwnd_) return;
  int x = twipsToPixels(s_.left), y = twipsToPixels(s_.top);
  // The size is the difference of two converted edges. Two controls that meet at the same twip
  // therefore meet at the same pixel, which rounding each width by itself would not ensure.
  MoveWindow(hwnd_, x, y, twipsToPixels(s_.left + s_.width) - x, twipsToPixels(s_.top + s_.height) - y, TRUE);
}

void Control::applyFont() {
  if (!hwnd_) return;
  // The window goes on using the old font until WM_SETFONT has given it the new one, so the old
  // one is deleted last.
  HFONT old = font_;
  font_ = createFont(s_.font);
  SendMessage(hwnd_, WM_SETFONT, font_, TRUE);
  if (old) DeleteObject(old);
}

std::string Control::readCaption() const {
  if (!hwnd_) return s_.caption;
  int length = GetWindowTextLength(hwnd_);
  // The extra place is for the terminating zero that GetWindowText writes; the string is then cut
  // to the number of characters really copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd_, text.data(), length + 1)));
  return text;
}

void Control::writeCaption(const std::string& text) {
  s_.caption = text;
  if (hwnd_) SetWindowText(hwnd_, text.c_str());
}

void Control::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

void Control::Refresh() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateWindow(hwnd_);
}

void Control::Drag(std::int16_t action) {
  DragTracker& tracker = DragTracker::system();
  if (action == vbBeginDrag) tracker.begin(*this);
  else if (action == vbEndDrag) tracker.drop();
  else tracker.cancel();
}

void Control::ZOrder(int position) {
  if (hwnd_)
    SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::fire(const std::function<void()>& event) {
  // An event nobody handles is an empty function, and calling that would throw, hence the test
  // before the call.
  if (event && !Program::system().designMode()) event();
}

void Control::createWindow() {
  WindowSpec desc = windowSpec();
  DWORD style = desc.style | WS_CHILD;
  if (s_.visible) style |= WS_VISIBLE;
  if (!s_.enabled) style |= WS_DISABLED;
  int x = twipsToPixels(s_.left), y = twipsToPixels(s_.top);
  int w = twipsToPixels(s_.left + s_.width) - x, h = twipsToPixels(s_.top + s_.height) - y;
  // The last argument hands this object to the window: for a class of the run time's own,
  // windowProcEntry takes it from WM_NCCREATE and binds it, so messages during creation already
  // reach the control.
  HWND hwnd = CreateWindowEx(desc.exStyle, desc.className, s_.caption.c_str(), style, x, y, w, h, parentWindow(), 0,
                             Program::system().instance(), this);
  if (!hwnd) {
    // Refused during its creation (WM_NCCREATE answered 0): no window.
    if (hwnd_) unbind();
    return;
  }
  if (desc.subclass) {
    // A system class runs its own procedure during creation and never binds the control, so it is
    // bound here. This comes before the procedure is replaced, so that windowProcEntry finds the
    // control from the first message on. The former procedure is kept for callBase.
    bind(hwnd);
    baseProc_ = user::procFromLong(SetWindowLong(hwnd, GWL_WNDPROC, &Control::windowProcEntry));
  }
  // Needs hwnd_, so it follows the binding; it also comes before windowCreated, whose overrides
  // can then rely on the font being set.
  applyFont();
  windowCreated();
}

void Control::destroyWindow() {
  if (!hwnd_) return;
  DragTracker::system().forget(*this);
  HWND hwnd = hwnd_;
  DestroyWindow(hwnd);
  // WM_NCDESTROY normally unbinds the control in windowProcEntry while DestroyWindow runs. The
  // comparison covers a handle that is still bound, and leaves alone a new window bound in the
  // meantime.
  if (hwnd_ == hwnd) unbind();
}

LRESULT Control::windowProcEntry(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* control = fromHwnd(hwnd);
  if (!control && msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
    control = static_cast<Control*>(cs->lpCreateParams);
    if (control) control->bind(hwnd);
  }
  if (!control) return DefWindowProc(hwnd, msg, wp, lp);
  LRESULT result = control->windowProc(msg, wp, lp);
  // WM_NCDESTROY is the last message a window gets, so the binding is dropped only after the
  // control has handled it. Until then callBase still needs hwnd_.
  if (msg == WM_NCDESTROY && control->hwnd_ == hwnd) control->unbind();
  return result;
}

LRESULT Control::callBase(UINT msg, WPARAM wp, LPARAM lp) {
  if (baseProc_) return CallWindowProc(baseProc_, hwnd_, msg, wp, lp);
  return DefWindowProc(hwnd_, msg, wp, lp);
}

HCURSOR Control::pointerCursor() const {
  // A pointer set on the screen wins over the control's own. When both are the default, 0 makes
  // WM_SETCURSOR go on to the class, which shows its usual cursor; a value not listed gives the
  // arrow.
  int pointer = Screen().MousePointer;
  if (pointer == vbDefault) pointer = s_.mousePointer;
  switch (pointer) {
    case vbDefault: return 0;
    case vbIbeam: return LoadCursor(0, IDC_IBEAM);
    case vbHourglass: return LoadCursor(0, IDC_WAIT);
    case vbNoDrop: return LoadCursor(0, IDC_NO);
    default: return LoadCursor(0, IDC_ARROW);
  }
}

void Control::eraseWithBackColor(HDC hdc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(hdc, &r, brushFor(s_.backColor));
}

bool Control::ownDrawnMessage(UINT msg, WPARAM wp, LPARAM lp, const std::function<void(HDC)>& paint, bool clicks,
                              LRESULT& result) {
  switch (msg) {
    // Answering 1 says the background is done, so that nothing is erased before the paint function
    // draws and the control does not flicker.
    case WM_ERASEBKGND: result = 1; return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd_, &ps);
      paint(hdc);
      EndPaint(hwnd_, &ps);
      result = 0;
      return true;
    }
    case WM_ENABLE:
      // Drawn greyed while disabled: enabling or disabling shows at once.
      InvalidateRect(hwnd_, nullptr, TRUE);
      result = 0;
      return true;
    case WM_LBUTTONUP:
      if (!clicks) return false;
      // Named with its class to skip the virtual call, which would lead an override that uses this
      // method back here without end. MouseUp is raised in this step, so it comes before Click.
      result = Control::windowProc(msg, wp, lp);
      fire(Click);
      return true;
    case WM_LBUTTONDBLCLK:
      if (!clicks) return false;
      fire(DblClick);
      result = 0;
      return true;
    default: return false;
  }
}

bool Control::standardMouseAndKeys(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  DragTracker& drag = DragTracker::system();
  // While this control is being dragged, mouse moves and releases drive the drag and raise no
  // MouseMove or MouseUp.
  if (drag.active() && drag.source() == this) {
    if (msg == WM_MOUSEMOVE) {
      drag.moved();
      result = 0;
      return true;
    }
    if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP) {
      drag.drop();
      result = callBase(msg, wp, lp);
      return true;
    }
  }
  switch (msg) {
    case WM_SETCURSOR:
      if (HCURSOR cursor = drag.active() ? drag.cursor() : pointerCursor()) {
        SetCursor(cursor);
        result = TRUE;
        return true;
      }
      return false;
    case WM_CHAR: {
      // A double-byte character comes as two messages and is one key press.
      auto byte = static_cast<unsigned char>(wp & 0xFF);
      // With a lead byte already waiting, the next byte is taken as the second half even if its
      // value could itself be a lead byte.
      if (pendingLead_ == 0 && text::isLeadByte(byte)) {
        pendingLead_ = byte;
        result = 0;
        return true;
      }
      unsigned char lead = pendingLead_;
      pendingLead_ = 0;
      // The bytes 0x82 and 0xA0 give 0x82A0, which as a 16-bit Integer is -32096. A single byte
      // stays between 0 and 255.
      auto typed = static_cast<std::int16_t>(lead ? (lead << 8) | byte : byte);
      std::int16_t key = typed;
      bool design = Program::system().designMode();
      // A form with KeyPreview sees its controls' keys first.
      if (form_ && form_ != this && form_->KeyPreview && form_->KeyPress && !design) form_->KeyPress(key);
      if (key != 0 && KeyPress && !design) KeyPress(key);
      result = 0;
      // Handlers get the key by reference: setting it to 0 swallows the character, and another
      // value is what the class receives.
      if (key == 0) return true;
      auto code = static_cast<std::uint16_t>(key);
      // Read as unsigned, a double-byte key is above 0xFF and goes to the class as it came, in two
      // WM_CHAR messages: 0x82, then 0xA0.
      if (code > 0xFF) {
        callBase(msg, static_cast<WPARAM>(code >> 8), lp);
        result = callBase(msg, static_cast<WPARAM>(code & 0xFF), lp);
      } else {
        result = callBase(msg, code, lp);
      }
      return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      std::int16_t key = static_cast<std::int16_t>(wp);
      auto& handler = msg == WM_KEYDOWN ? KeyDown : KeyUp;
      bool design = Program::system().designMode();
      if (form_ && form_ != this && form_->KeyPreview && !design) {
        auto& preview = msg == WM_KEYDOWN ? form_->KeyDown : form_->KeyUp;
        if (preview) preview(key, shiftState());
      }
      // Works on the key as the form's preview left it: if the form set it to 0, the control's
      // handler is skipped and the class never sees the key.
      if (key != 0 && handler && !design) handler(key, shiftState());
      if (key == 0) {
        result = 0;
        return true;
      }
      // Handlers run first, so they can change or swallow a key before the form uses it to move
      // between controls.
      if (msg == WM_KEYDOWN && form_ && form_->navigationKey(*this, static_cast<WORD>(key))) {
        result = 0;
        return true;
      }
      result = callBase(msg, static_cast<WPARAM>(key), lp);
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // The class acts first, and what that sets off may destroy the window; hwnd_ is therefore
      // tested again before the handler is called.
      result = callBase(msg, wp, lp);
      bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
      std::int16_t button = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) ? vbLeftButton : vbRightButton;
      auto& handler = down ? MouseDown : MouseUp;
      if (handler && hwnd_ && !Program::system().designMode()) handler(button, shiftState(), twipsX(lp), twipsY(lp));
      return true;
    }
    case WM_MOUSEMOVE: {
      result = callBase(msg, wp, lp);
      // Unlike in MouseDown, this is a mask of all buttons held: left and right together give 3.
      std::int16_t button = 0;
      if (wp & MK_LBUTTON) button |= vbLeftButton;
      if (wp & MK_RBUTTON) button |= vbRightButton;
      if (MouseMove && !Program::system().designMode()) MouseMove(button, shiftState(), twipsX(lp), twipsY(lp));
      return true;
    }
    case WM_SYSCHAR:
      // Access keys are compared in lower case, so Alt+F arrives as 'f' with or without Shift. A
      // key no control takes goes on to the class, which lets the system handle menus.
      if (form_ && form_->mnemonic(lowerAscii(static_cast<unsigned char>(wp)))) {
        result = 0;
        return true;
      }
      return false;
    case WM_SETFOCUS:
      // The form remembers which of its controls had the focus last; the form's own window is not
      // recorded.
      if (form_ && form_ != this) form_->lastFocus_ = hwnd_;
      result = callBase(msg, wp, lp);
      fire(GotFocus);
      return true;
    case WM_KILLFOCUS:
      result = callBase(msg, wp, lp);
      fire(LostFocus);
      return true;
    default: return false;
  }
}

LRESULT Control::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (standardMouseAndKeys(msg, wp, lp, result)) return result;
  bool handled = false;
  result = containerMessage(msg, wp, lp, handled);
  if (handled) return result;
  return callBase(msg, wp, lp);
}

LRESULT Control::containerMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  // Set first so that a case can return its answer directly; only a message that falls out of the
  // switch reaches the line that takes it back.
  handled = true;
  switch (msg) {
    case WM_COMMAND: {
      // Window handles have 16 bits here: the low word of lp is the child and the high word its
      // notification code. A menu command has no child and is left unhandled.
      HWND child = LOWORD(static_cast<std::uint32_t>(lp));
      if (Control* c = child ? fromHwnd(child) : nullptr) {
        return c->command(wp, lp);
      }
      break;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (Control* c = dis ? fromHwnd(dis->hwndItem) : nullptr) return c->drawItem(lp);
      break;
    }
    case WM_CTLCOLOR: {
      HWND child = LOWORD(static_cast<std::uint32_t>(lp));
      if (Control* c = fromHwnd(child)) {
        // The child's window asks its parent for colours before painting. The text colours go into
        // the device context, and the returned brush fills the background, so it has to match the
        // background colour.
        HDC hdc = wp;
        SetTextColor(hdc, c->s_.foreColor);
        SetBkColor(hdc, c->s_.backColor);
        return brushFor(c->s_.backColor);
      }
      break;
    }
    default: break;
  }
  handled = false;
  return 0;
}

}  // namespace forms
