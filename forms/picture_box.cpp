/*
 * Paints pictures and lines as child windows of a form. Property setters store the new value and
 * then repaint, resize or move the window; the drawing itself happens later, when windowProc
 * passes a paint lambda to ownDrawnMessage. PictureBox and Image share drawPicture, with
 * stretching used only by Image. Positions and sizes are held in twips and converted to pixels for
 * drawing.
 */
#include "forms/picture_box.h"

#include <algorithm>

#include "forms/gdi_cache.h"
#include "forms/twips.h"
#include "forms/window_classes.h"
#include "platform/gdi/gdi.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"

namespace forms {

// An icon is drawn at its own size even when `stretch` is set, and a kind other than icon or
// bitmap draws nothing. An unstretched bitmap starts at the top left of `r` and is not scaled to
// it.
void drawPicture(HDC hdc, const Picture& picture, const RECT& r, bool stretch) {
  if (picture.kind() == PictureKind::Icon) {
    DrawIcon(hdc, r.left, r.top, picture.handle());
    return;
  }
  if (picture.kind() != PictureKind::Bitmap) return;
  SIZE size = picture.size();
  HDC memory = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(memory, picture.handle());
  if (stretch)
    StretchBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, size.cx, size.cy, SRCCOPY);
  else BitBlt(hdc, r.left, r.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  // The old bitmap goes back before the context is deleted, so the picture's bitmap is no longer
  // selected anywhere: GDI lets a bitmap be in only one memory context at a time and will not
  // delete it while selected.
  SelectObject(memory, old);
  DeleteDC(memory);
}

PictureBox::PictureBox(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      Picture([this] { return picture_; },
              [this](const forms::Picture& v) {
                picture_ = v;
                if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
              }) {
  isContainer_ = true;
  s_.tabStop = false;
}

Control::WindowSpec PictureBox::windowSpec() const {
  // WS_CLIPCHILDREN keeps the background fill from painting over the controls inside the box.
  // BorderStyle is read here, when the window style is put together.
  return {kPictureBoxClass, static_cast<DWORD>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (BorderStyle ? WS_BORDER : 0)), 0,
          false};
}

LRESULT PictureBox::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  auto paint = [this](HDC hdc) {
    eraseWithBackColor(hdc);
    RECT r;
    GetClientRect(hwnd_, &r);
    drawPicture(hdc, picture_, r, false);
  };
  if (ownDrawnMessage(msg, wp, lp, paint, true, result)) return result;
  return Control::windowProc(msg, wp, lp);
}

Image::Image(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      Stretch([this] { return stretch_; },
              [this](const bool& v) {
                stretch_ = v;
                fitToPicture();
              }),
      Picture([this] { return picture_; },
              [this](const forms::Picture& v) {
                picture_ = v;
                fitToPicture();
              }) {
  s_.tabStop = false;
}

Control::WindowSpec Image::windowSpec() const { return {kImageClass, 0, WS_EX_TRANSPARENT, false}; }

void Image::fitToPicture() {
  // Only an unstretched Image takes the size of its picture. Clearing the picture leaves the size
  // as it was, and so does turning Stretch on.
  if (!stretch_ && picture_) {
    SIZE size = picture_.size();
    s_.width = pixelsToTwips(size.cx);
    s_.height = pixelsToTwips(size.cy);
    applyBounds();
  }
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Image::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  auto paint = [this](HDC hdc) {
    RECT r;
    GetClientRect(hwnd_, &r);
    // Shows its container's colour where the picture leaves room.
    if (Control* c = Control::fromHwnd(GetParent(hwnd_))) FillRect(hdc, &r, brushFor(c->BackColor.get()));
    drawPicture(hdc, picture_, r, stretch_);
  };
  if (ownDrawnMessage(msg, wp, lp, paint, true, result)) return result;
  return Control::windowProc(msg, wp, lp);
}

Line::Line(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      X1([this] { return x1_; },
         [this](const int& v) {
           x1_ = v;
           placeWindow();
         }),
      Y1([this] { return y1_; },
         [this](const int& v) {
           y1_ = v;
           placeWindow();
         }),
      X2([this] { return x2_; },
         [this](const int& v) {
           x2_ = v;
           placeWindow();
         }),
      Y2([this] { return y2_; },
         [this](const int& v) {
           y2_ = v;
           placeWindow();
         }),
      BorderColor([this] { return color_; },
                  [this](const COLORREF& v) {
                    color_ = v;
                    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
                  }) {
  s_.tabStop = false;
}

Control::WindowSpec Line::windowSpec() const { return {kLineClass, 0, WS_EX_TRANSPARENT, false}; }

// Called after each change of an end point, so the window follows the line. For X1 = 300, X2 = 100
// and Y1 = Y2 = 50 it goes to (100, 50), 200 twips plus one pixel wide and one pixel high; without
// the added pixel a level line would have no height to draw in.
void Line::placeWindow() {
  // The window covers the line's bounding box, one pixel at least each way.
  int left = std::min(x1_, x2_), top = std::min(y1_, y2_);
  Move(left, top, std::abs(x2_ - x1_) + kTwipsPerPixel, std::abs(y2_ - y1_) + kTwipsPerPixel);
}

LRESULT Line::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  auto paint = [this](HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 1, color_);
    HGDIOBJ old = SelectObject(hdc, pen);
    // End points are made relative to the window's corner. With X1 = 300 and X2 = 100, left is
    // 100, so the line runs from the pixel for 200 twips back to 0, which keeps its slant
    // whichever end is given first.
    int left = std::min(x1_, x2_), top = std::min(y1_, y2_);
    int bx = twipsToPixels(x2_ - left), by = twipsToPixels(y2_ - top);
    MoveTo(hdc, twipsToPixels(x1_ - left), twipsToPixels(y1_ - top));
    LineTo(hdc, bx, by);
    // LineTo stops short of its end point, so the last pixel is set separately; a line whose two
    // ends meet is drawn by this call alone.
    SetPixel(hdc, bx, by, color_);
    // The pen must be out of the context before it can be deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
  };
  if (ownDrawnMessage(msg, wp, lp, paint, false, result)) return result;
  return Control::windowProc(msg, wp, lp);
}

}  // namespace forms
