// A form: a top-level window with its controls and menus. A program's form is
// a class deriving from Form whose constructor declares the controls and
// wires their events; the form's own events are its virtual Form_ methods.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/menu.h"

namespace forms {

class Timer;

constexpr int vbModeless = 0;
constexpr int vbModal = 1;

// QueryUnload's UnloadMode.
constexpr std::int16_t vbFormControlMenu = 0;
constexpr std::int16_t vbFormCode = 1;
constexpr std::int16_t vbAppWindows = 2;
constexpr std::int16_t vbAppTaskManager = 3;

// BorderStyle.
constexpr int vbBSNone = 0;
constexpr int vbFixedSingle = 1;
constexpr int vbSizable = 2;
constexpr int vbFixedDouble = 3;

// WindowState.
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;

  // Creates the window and every control's, then runs Form_Load. Loading a loaded form does nothing.
  void Load();
  // Loads if need be and shows. Modal: disables the program's other forms and
  // returns when this one is hidden or unloaded.
  void Show(int modal = vbModeless);
  void Hide();
  // QueryUnload (vbFormCode), then Unload; either may cancel. Returns true when unloaded.
  bool Unload();
  bool loaded() const { return hwnd_ != 0; }
  bool isModal() const { return modalDepth_ > 0; }

  // True shows the form (loading it first), false hides it.
  Prop<bool> Visible;

  // Window settings, read when the window is created.
  int BorderStyle = vbSizable;
  bool ControlBox = true;
  bool MinButton = true;
  bool MaxButton = true;
  bool KeyPreview = false;
  Prop<int> WindowState;
  Prop<Picture> Icon;
  // Client area in twips. Setting it sizes the window around it by the
  // BorderStyle and the menu bar, so set those first.
  Prop<int> ScaleWidth, ScaleHeight;
  int HelpContextID = 0;

  // The events of the form.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(std::int16_t& Cancel) { (void)Cancel; }

  // Declares a control: type, name, container (0 = the form) and index in a control array.
  template <class T>
  T& add(std::string name, Control* container = nullptr, int index = -1) {
    auto control = std::make_unique<T>(this, std::move(name), index, container);
    T& ref = *control;
    owned_.push_back(std::move(control));
    return ref;
  }
  // By name (and index for an element of a control array); null when absent.
  Control* control(std::string_view name, int index = -1) const;
  // The elements of a control array in index order.
  std::vector<Control*> controlArray(std::string_view name) const;
  const std::vector<Control*>& controls() const { return controls_; }

  // The menu bar from a table (see menu.h); built when the window is created.
  void setMenus(const std::vector<MenuSpec>& table);
  MenuItem& menu(std::string_view name, int index = -1);
  const std::vector<std::unique_ptr<MenuItem>>& menuItems() const { return menus_; }

  // Tab, Enter and Esc for the focused control: next control by TabIndex,
  // the Default button, the Cancel button. True when the key was used.
  bool navigationKey(Control& focused, WORD key);
  // Alt+key: the first control whose access key it is acts on it.
  bool mnemonic(unsigned char key);

  // F1 on a highlighted menu item: the help topic of its HelpContextID in App().HelpFile.
  void menuHelp(UINT item, UINT flags);

  // The form whose window this is, or the form of a control's window.
  static Form* fromHwnd(HWND hwnd);
  // Every loaded form, in load order.
  static std::vector<Form*> loadedForms();
  // Destroys the windows of the form and its controls without unload events (End).
  void destroyEverything();

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  friend class Control;
  friend class Timer;
  void registerControl(Control* control) { controls_.push_back(control); }
  void createFormWindow();
  void buildMenuBar();
  void setClientSize(int width, int height);
  // Picture boxes aligned to the top or bottom span the client width, stacked in declaration order.
  void layoutAligned();
  // Runs QueryUnload and Unload; true when neither cancelled.
  bool queryAndUnload(std::int16_t mode);
  MenuItem* menuByCommand(UINT id);
  void menuOpened(HMENU popup);
  void runModalLoop(HWND previouslyActive);

  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<MenuItem>> menus_;
  Picture icon_;
  int windowState_ = vbNormal;
  int modalDepth_ = 0;
  int clientWidth_ = 4800;
  int clientHeight_ = 3600;
  bool loading_ = false;
  // The control that last had the focus, given it back when the form is activated again.
  HWND lastFocus_ = 0;
};

}  // namespace forms
