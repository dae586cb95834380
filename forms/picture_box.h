// Picture boxes (containers that show a picture on their BackColor), image
// boxes (a picture, stretched or at its size) and lines.
#pragma once

#include "forms/control.h"

namespace forms {

constexpr int vbAlignNone = 0;
constexpr int vbAlignTop = 1;
constexpr int vbAlignBottom = 2;

class PictureBox : public Control {
 public:
  PictureBox(Form* form, std::string name, int index, Control* container);
  // Aligned boxes span their form's client width, stacked from the top (or bottom) in declaration order.
  int Align = vbAlignNone;
  int BorderStyle = 1;
  Prop<forms::Picture> Picture;
  bool canFocus() const override { return false; }

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  forms::Picture picture_;
};

class Image : public Control {
 public:
  Image(Form* form, std::string name, int index, Control* container);
  // False: the control takes the picture's size; true: the picture fills the control.
  Prop<bool> Stretch;
  Prop<forms::Picture> Picture;
  bool canFocus() const override { return false; }

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void fitToPicture();
  forms::Picture picture_;
  bool stretch_ = false;
};

class Line : public Control {
 public:
  Line(Form* form, std::string name, int index, Control* container);
  // End points in twips, in the container's client area.
  Prop<int> X1, Y1, X2, Y2;
  Prop<COLORREF> BorderColor;
  bool canFocus() const override { return false; }

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void placeWindow();
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  COLORREF color_ = RGB(0, 0, 0);
};

// Draws a bitmap or an icon into the rectangle (a bitmap stretched to it).
void drawPicture(HDC hdc, const Picture& picture, const RECT& r, bool stretch);

}  // namespace forms
