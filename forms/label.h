// A label: its caption drawn on its BackColor; it never takes the focus, and
// its access key moves the focus to the control that follows it in tab order.
#pragma once

#include "forms/control.h"

namespace forms {

constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

class Label : public Control {
 public:
  Label(Form* form, std::string name, int index, Control* container);
  // Resizes the label to its caption.
  Prop<bool> AutoSize;
  Prop<int> Alignment;
  bool WordWrap = true;
  bool canFocus() const override { return false; }
  bool accessKeyPressed(unsigned char key) override;

 protected:
  WindowSpec windowSpec() const override;
  void windowCreated() override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void writeCaption(const std::string& text) override;

 private:
  void fitToCaption();
  void paint(HDC hdc);
  bool autoSize_ = false;
  int alignment_ = vbLeftJustify;
};

}  // namespace forms
