/*
 * Draws a caption in a child window and hands keyboard focus on to another control. A change to
 * the caption or AutoSize, and the creation of the window, lead to fitToCaption, which measures
 * the text and stores the size in s_ before applying it. An Alignment change only repaints.
 * Painting comes in through windowProc, where ownDrawnMessage is given paint to call with a device
 * context.
 */
#include "forms/label.h"

#include "forms/form.h"
#include "forms/gdi_cache.h"
#include "forms/twips.h"
#include "forms/window_classes.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"

namespace forms {

Label::Label(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      AutoSize([this] { return autoSize_; },
               [this](const bool& v) {
                 autoSize_ = v;
                 fitToCaption();
               }),
      Alignment([this] { return alignment_; },
                [this](const int& v) {
                  alignment_ = v;
                  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
                }) {
  s_.tabStop = false;
}

Control::WindowSpec Label::windowSpec() const { return {kLabelClass, 0, 0, false}; }

void Label::windowCreated() { fitToCaption(); }

void Label::writeCaption(const std::string& text) {
  Control::writeCaption(text);
  fitToCaption();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Label::fitToCaption() {
  // Measuring needs the window's device context, so calls made before the window exists do
  // nothing; windowCreated makes up for them.
  if (!autoSize_ || !hwnd_) return;
  HDC hdc = GetDC(hwnd_);
  SIZE size;
  {
    // The inner block ends the FontScope before the device context is released.
    user::paint::FontScope scope(hdc, font());
    size = user::paint::prefixedExtent(hdc, s_.caption);
  }
  ReleaseDC(hwnd_, hdc);
  s_.width = pixelsToTwips(size.cx);
  s_.height = pixelsToTwips(size.cy);
  applyBounds();
}

// Among the usable controls with a higher TabIndex, takes the lowest: from a label at 3, with
// candidates met in the order 1, 6, 4, it holds 6 and then 4. The search does not wrap round to
// the start, so with no candidate after the label it moves nothing and returns false.
bool Label::accessKeyPressed(unsigned char key) {
  if (key == 0 || user::paint::accessKeyOf(s_.caption) != key) return false;
  // The focus goes to the next control in tab order that can take it.
  Control* next = nullptr;
  for (Control* c : form().controls()) {
    if (c == this || !c->hWnd() || !c->canFocus() || !IsWindowEnabled(c->hWnd()) || !IsWindowVisible(c->hWnd()))
      continue;
    if (c->TabIndex.get() > s_.tabIndex && (!next || c->TabIndex.get() < next->TabIndex.get())) next = c;
  }
  if (next) next->SetFocus();
  return next != nullptr;
}

void Label::paint(HDC hdc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  FillRect(hdc, &r, brushFor(s_.backColor));
  {
    user::paint::FontScope scope(hdc, font());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, IsWindowEnabled(hwnd_) ? s_.foreColor : RGB(128, 128, 128));
    UINT format = (WordWrap ? DT_WORDBREAK : DT_SINGLELINE) | (alignment_ == vbCenter         ? DT_CENTER
                                                               : alignment_ == vbRightJustify ? DT_RIGHT
                                                                                              : DT_LEFT);
    DrawText(hdc, s_.caption.c_str(), static_cast<int>(s_.caption.size()), &r, format);
  }
}

LRESULT Label::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (ownDrawnMessage(
          msg, wp, lp, [this](HDC hdc) { paint(hdc); }, true, result))
    return result;
  return Control::windowProc(msg, wp, lp);
}

}  // namespace forms
