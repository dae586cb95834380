// The 3D controls: panels with bevels (also used as labels and as frames
// around lists and boxes), frames with a caption, check boxes and option
// buttons whose Click passes the new Value.
#pragma once

#include <cstdint>
#include <functional>

#include "forms/control.h"

namespace forms {

// Bevel styles.
constexpr int ssBevelNone = 0;
constexpr int ssBevelInset = 1;
constexpr int ssBevelRaised = 2;

// Panel caption alignment.
constexpr int ssLeftTop = 0;
constexpr int ssLeftMiddle = 1;
constexpr int ssLeftBottom = 2;
constexpr int ssRightTop = 3;
constexpr int ssRightMiddle = 4;
constexpr int ssRightBottom = 5;
constexpr int ssCenterTop = 6;
constexpr int ssCenterMiddle = 7;
constexpr int ssCenterBottom = 8;

// Font3D.
constexpr int ssNone3D = 0;
constexpr int ssRaisedLight = 1;
constexpr int ssRaisedHeavy = 2;
constexpr int ssInsetLight = 3;
constexpr int ssInsetHeavy = 4;

class SSPanel : public Control {
 public:
  SSPanel(Form* form, std::string name, int index, Control* container);
  Prop<int> BevelOuter, BevelInner, BevelWidth, BorderWidth, Alignment, Font3D;
  bool canFocus() const override { return false; }
  // The area inside the bevels and border, client pixels.
  RECT innerRect() const;

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void writeCaption(const std::string& text) override;

 private:
  Prop<int> repainting(int& field);
  void paint(HDC hdc);
  int bevelOuter_ = ssBevelRaised, bevelInner_ = ssBevelNone, bevelWidth_ = 1, borderWidth_ = 3;
  int alignment_ = ssCenterMiddle, font3D_ = ssNone3D;
};

class SSFrame : public Control {
 public:
  SSFrame(Form* form, std::string name, int index, Control* container);
  int ShadowStyle = 0;  // 0 inset, 1 raised
  bool canFocus() const override { return false; }

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void writeCaption(const std::string& text) override;

 private:
  void paint(HDC hdc);
};

// Common to the check box and the option button: a glyph and a caption, a
// Value, and Click with the new Value.
class SSButton : public Control {
 public:
  SSButton(Form* form, std::string name, int index, Control* container);
  Prop<bool> Value;
  // Hides Control::Click: this one passes the new Value (True -1 / False 0).
  std::function<void(std::int16_t Value)> Click;
  bool accessKeyPressed(unsigned char key) override;

 protected:
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void writeCaption(const std::string& text) override;
  // What a click by the user does.
  virtual void clicked() = 0;
  virtual void drawGlyph(HDC hdc, const RECT& box) const = 0;
  // A Value set by the program.
  virtual void assignValue(bool value) { setValue(value, true); }
  void setValue(bool value, bool raise);
  void raiseClick();
  bool value_ = false;

 private:
  void paint(HDC hdc);
  bool pressed_ = false;
};

class SSCheck : public SSButton {
 public:
  using SSButton::SSButton;

 protected:
  WindowSpec windowSpec() const override;
  void clicked() override;
  void drawGlyph(HDC hdc, const RECT& box) const override;
};

// Setting Value true clears it on the other option buttons of the same container.
class SSOption : public SSButton {
 public:
  SSOption(Form* form, std::string name, int index, Control* container);

 protected:
  WindowSpec windowSpec() const override;
  void clicked() override;
  void drawGlyph(HDC hdc, const RECT& box) const override;
  void assignValue(bool value) override;

 private:
  void clearSiblings();
};

}  // namespace forms
