// A control of a form: its settings (kept while it has no window and applied
// to the window once it has one), its window and its events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/picture.h"
#include "forms/property.h"
#include "platform/base/win16.h"
#include "platform/user/windows/window.h"

namespace forms {

class Form;

// Mouse buttons and shift states as the events pass them.
constexpr std::int16_t vbLeftButton = 1;
constexpr std::int16_t vbRightButton = 2;
constexpr std::int16_t vbShiftMask = 1;
constexpr std::int16_t vbCtrlMask = 2;
constexpr std::int16_t vbAltMask = 4;

// MousePointer values.
constexpr std::int16_t vbDefault = 0;
constexpr std::int16_t vbArrow = 1;
constexpr std::int16_t vbIbeam = 3;
constexpr std::int16_t vbHourglass = 11;
constexpr std::int16_t vbNoDrop = 12;

// DragOver states.
constexpr std::int16_t vbEnter = 0;
constexpr std::int16_t vbLeave = 1;
constexpr std::int16_t vbOver = 2;

// Drag actions.
constexpr std::int16_t vbCancel = 0;
constexpr std::int16_t vbBeginDrag = 1;
constexpr std::int16_t vbEndDrag = 2;

struct FontSettings {
  std::string name = "System";
  double size = 9.75;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
};

class Control {
 public:
  Control(Form* form, std::string name, int index, Control* container);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  const std::string& name() const { return name_; }
  // Position in its control array, -1 when not in one.
  int index() const { return index_; }
  Form& form() const;
  Control* container() const { return container_; }
  HWND hWnd() const { return hwnd_; }
  // The control that owns a window (its own, or a standard window it subclasses).
  static Control* fromHwnd(HWND hwnd);

  // Positions in twips, relative to the container's client area.
  Prop<int> Left, Top, Width, Height;
  Prop<bool> Enabled, Visible;
  Prop<COLORREF> BackColor, ForeColor;
  Prop<std::string> Caption;
  Prop<std::string> Tag;
  Prop<int> TabIndex;
  Prop<bool> TabStop;
  Prop<int> MousePointer;
  Prop<std::string> FontName;
  Prop<double> FontSize;
  Prop<bool> FontBold, FontItalic, FontUnderline, FontStrikethru;
  Prop<int> DragMode;
  Prop<Picture> DragIcon;

  // Left, top, width, height in twips; a negative width or height keeps it.
  void Move(int left, int top, int width = -1, int height = -1);
  void SetFocus();
  void Refresh();
  // vbBeginDrag starts a manual drag with the mouse; vbEndDrag drops where the
  // mouse is; vbCancel ends it without a drop.
  void Drag(std::int16_t action = vbBeginDrag);
  void ZOrder(int position = 0);

  std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
  // A double-byte character is one key press; its KeyAscii is the negative
  // Integer of its two bytes (lead byte high).
  std::function<void(std::int16_t& KeyAscii)> KeyPress;
  std::function<void(std::int16_t&KeyCode, std::int16_t Shift)> KeyDown, KeyUp;
  std::function<void(std::int16_t Button, std::int16_t Shift, float X, float Y)> MouseDown, MouseUp, MouseMove;
  std::function<void(Control& Source, float X, float Y, std::int16_t State)> DragOver;
  std::function<void(Control& Source, float X, float Y)> DragDrop;

  // Children, in the order they were declared (a form's or container's).
  bool isContainer() const { return isContainer_; }
  const std::vector<Control*>& children() const { return children_; }
  // The font its text is drawn with.
  HFONT font() const { return font_; }

  // Window life, driven by the form.
  virtual void createWindow();
  virtual void destroyWindow();

  // Takes the focus with Tab and when its form is activated.
  virtual bool canFocus() const { return true; }
  // Alt+key: true when `key` (lower case) is this control's access key and it acted on it.
  virtual bool accessKeyPressed(unsigned char key) {
    (void)key;
    return false;
  }

  // Event raising with the handler guarded: nothing runs at design time.
  void fire(const std::function<void()>& event);

  // The window procedure of every window the forms run time owns or subclasses.
  static LRESULT windowProcEntry(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  // The window to create: class, style, extended style.
  struct WindowSpec {
    const char* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    // True for a system class whose procedure the control subclasses.
    bool subclass = false;
  };
  virtual WindowSpec windowSpec() const = 0;
  // After the window exists: push the settings the class does not take at creation.
  virtual void windowCreated() {}
  // Messages of the control's window. The default handles the standard events
  // and passes everything on with callBase.
  virtual LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT callBase(UINT msg, WPARAM wp, LPARAM lp);
  // The procedure callBase passes messages to (a window class's own, for controls built on one).
  void setBaseProc(WNDPROC proc) { baseProc_ = proc; }
  // A notification the parent received for this control (WM_COMMAND code).
  virtual void notify(WORD code) { (void)code; }
  // WM_COMMAND from this control's window as its parent received it.
  virtual LRESULT command(WPARAM wp, LPARAM lp) {
    (void)wp;
    notify(HIWORD(static_cast<std::uint32_t>(lp)));
    return 0;
  }
  // WM_DRAWITEM for this control, passed on by its parent.
  virtual LRESULT drawItem(LPARAM lp) {
    (void)lp;
    return 0;
  }
  // Container windows pass their children's notifications on.
  LRESULT containerMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);

  // The text a subclass keeps in place of a caption (a text box's Text).
  virtual std::string readCaption() const;
  virtual void writeCaption(const std::string& text);

  HWND parentWindow() const;
  // The list operations need the window: a form not loaded yet is loaded, as
  // using a control of an unloaded form does.
  void ensureWindow();
  RECT pixelRect() const;
  void applyFont();
  void applyBounds();
  // Paints the background with BackColor (own-class controls).
  void eraseWithBackColor(HDC hdc);
  // What every control drawn by the run time handles alike: no separate
  // erase, WM_PAINT through `paint`, a repaint when it is enabled or disabled,
  // and with `clicks` Click on the left button's release and DblClick on a
  // double click. True when handled.
  bool ownDrawnMessage(UINT msg, WPARAM wp, LPARAM lp, const std::function<void(HDC)>& paint, bool clicks,
                       LRESULT& result);
  // Cursor shown over the control for its MousePointer (0 when the default).
  HCURSOR pointerCursor() const;

  struct Settings {
    int left = 0, top = 0, width = 1200, height = 495;
    bool enabled = true, visible = true, tabStop = true;
    COLORREF backColor = RGB(255, 255, 255), foreColor = RGB(0, 0, 0);
    std::string caption, tag;
    int tabIndex = 0;
    int mousePointer = 0;
    FontSettings font;
    int dragMode = 0;
    Picture dragIcon;
  } s_;
  bool isContainer_ = false;
  HWND hwnd_ = 0;

 private:
  friend class Form;
  void bind(HWND hwnd);
  void unbind();
  bool standardMouseAndKeys(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  Form* form_;
  std::string name_;
  int index_;
  Control* container_;
  std::vector<Control*> children_;
  WNDPROC baseProc_ = nullptr;
  HFONT font_ = 0;
  unsigned char pendingLead_ = 0;  // first byte of a double-byte character being typed
};

}  // namespace forms
