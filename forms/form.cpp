/*
 * Manages a form's life from window creation to unloading, and routes window messages to its
 * controls, menus and event methods. A nonzero hwnd_ means the form is loaded: Load creates the
 * windows, menu bar and layout before Form_Load runs, and destroyEverything undoes this. Unloading
 * by code, by the close box or at session end passes through queryAndUnload, where handlers may
 * cancel. Handlers can also unload the form or others, so the code checks hwnd_ or the shared list
 * of loaded forms again after calling them.
 */
#include "forms/form.h"

#include <algorithm>

#include "forms/command_button.h"
#include "forms/picture_box.h"
#include "forms/gdi_cache.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/timer.h"
#include "forms/twips.h"
#include "forms/window_classes.h"
#include "platform/help/help.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"

namespace forms {
namespace {

// The pointers are not owned: Load adds a form and destroyEverything takes it out. Being a local
// static, the list is built on first use.
std::vector<Form*>& loadedList() {
  static std::vector<Form*> forms;
  return forms;
}

}  // namespace

// The properties are getter and setter pairs bound to this object. Size, visibility and window
// state are read from the live window when there is one; without it, size and state come from the
// stored members and Visible is false.
Form::Form(std::string name)
    : Control(this, std::move(name), -1, nullptr),
      Visible([this] { return hwnd_ != 0 && IsWindowVisible(hwnd_) != FALSE; },
              [this](const bool& v) {
                if (v) Show();
                else Hide();
              }),
      WindowState(
          [this] {
            return hwnd_ ? (IsIconic(hwnd_) ? vbMinimized : IsZoomed(hwnd_) ? vbMaximized : vbNormal) : windowState_;
          },
          [this](const int& v) {
            // The value is stored even while the form is hidden, for Show to apply later.
            // ShowWindow is held back until then because it would make a hidden window visible.
            windowState_ = v;
            if (hwnd_ && IsWindowVisible(hwnd_))
              ShowWindow(hwnd_, v == vbMinimized ? SW_MINIMIZE : v == vbMaximized ? SW_MAXIMIZE : SW_RESTORE);
          }),
      Icon([this] { return icon_; }, [this](const Picture& v) { icon_ = v; }),
      ScaleWidth(
          [this] {
            if (!hwnd_) return clientWidth_;
            RECT r;
            GetClientRect(hwnd_, &r);
            // A client rectangle starts at 0,0, so its right edge is the width.
            return pixelsToTwips(r.right);
          },
          [this](const int& v) { setClientSize(v, ScaleHeight.get()); }),
      ScaleHeight(
          [this] {
            if (!hwnd_) return clientHeight_;
            RECT r;
            GetClientRect(hwnd_, &r);
            return pixelsToTwips(r.bottom);
          },
          [this](const int& v) { setClientSize(ScaleWidth.get(), v); }) {
  isContainer_ = true;
  s_.width = 4800;
  s_.height = 3600;
  s_.visible = false;
  s_.backColor = RGB(192, 192, 192);
}

Form::~Form() {
  // The windows must go here, while the controls and menus still exist; by the time the base
  // destructor runs, the members of Form are gone.
  if (hwnd_) destroyEverything();
}

Form* Form::fromHwnd(HWND hwnd) {
  for (; hwnd; hwnd = GetParent(hwnd)) {
    if (auto* form = dynamic_cast<Form*>(Control::fromHwnd(hwnd))) return form;
  }
  return nullptr;
}

std::vector<Form*> Form::loadedForms() { return loadedList(); }

Control* Form::control(std::string_view name, int index) const {
  for (Control* c : controls_) {
    if (c->name() == name && c->index() == index) return c;
  }
  return nullptr;
}

std::vector<Control*> Form::controlArray(std::string_view name) const {
  std::vector<Control*> elements;
  for (Control* c : controls_) {
    // An index of -1 marks a control outside any array, so one that merely shares the name is left
    // out.
    if (c->name() == name && c->index() >= 0) elements.push_back(c);
  }
  std::sort(elements.begin(), elements.end(), [](Control* a, Control* b) { return a->index() < b->index(); });
  return elements;
}

// Turns the flat table into a tree by keeping in path the chain of items above the current row.
// For levels 0, 1, 1, 0 the second and third rows both get the first as parent, and the fourth
// empties the path and has none. Their commands are 1 to 4, the position in menus_ plus one.
void Form::setMenus(const std::vector<MenuSpec>& table) {
  menus_.clear();
  std::vector<MenuItem*> path;
  for (const MenuSpec& desc : table) {
    while (!path.empty() && static_cast<int>(path.size()) > desc.level) path.pop_back();
    MenuItem* parent = path.empty() ? nullptr : path.back();
    auto command = static_cast<UINT>(menus_.size() + 1);
    menus_.push_back(std::make_unique<MenuItem>(*this, desc, parent, command));
    path.push_back(menus_.back().get());
  }
}

MenuItem& Form::menu(std::string_view name, int index) {
  for (auto& m : menus_) {
    if (m->name() == name && m->index() == index) return *m;
  }
  raise(rt::ControlArrayElementMissing);
}

MenuItem* Form::menuByCommand(UINT id) {
  // Commands start at 1, so 0 matches no item. The lookup relies on menus_ keeping the order in
  // which setMenus filled it.
  if (id == 0 || id > menus_.size()) return nullptr;
  return menus_[id - 1].get();
}

// Used both to create the window and to work out its outer size in setClientSize, so the frame
// that is measured is the frame that is made.
Control::WindowSpec Form::windowSpec() const {
  WindowSpec desc;
  desc.className = kFormClass;
  switch (BorderStyle) {
    case vbBSNone: desc.style = WS_POPUP; break;
    case vbFixedSingle: desc.style = WS_CAPTION | WS_BORDER; break;
    case vbFixedDouble:
      desc.style = WS_CAPTION | WS_DLGFRAME;
      desc.exStyle = WS_EX_DLGMODALFRAME;
      break;
    default: desc.style = WS_CAPTION | WS_THICKFRAME; break;
  }
  if (BorderStyle != vbBSNone && ControlBox) {
    desc.style |= WS_SYSMENU;
    if (MinButton && BorderStyle != vbFixedDouble) desc.style |= WS_MINIMIZEBOX;
    if (MaxButton && BorderStyle != vbFixedDouble) desc.style |= WS_MAXIMIZEBOX;
  }
  return desc;
}

void Form::createFormWindow() {
  registerFormsClasses();
  WindowSpec desc = windowSpec();
  // A form with an icon of its own gets a class of its own, since the icon belongs to the class.
  std::string ownClass = std::string(kFormClass) + "." + name();
  if (icon_.kind() == PictureKind::Icon) {
    // Drops the class left by an earlier load, so that the form's present icon is registered. On a
    // first load there is none and the call just fails.
    UnregisterClass(ownClass.c_str(), 0);
    WNDCLASS wc{};
    GetClassInfo(0, kFormClass, &wc);
    wc.hIcon = icon_.handle();
    wc.lpszClassName = ownClass.c_str();
    RegisterClass(&wc);
    // className points into ownClass, which is why that string is declared outside this block: it
    // must live until CreateWindowEx has run.
    desc.className = ownClass.c_str();
  }
  int x = twipsToPixels(s_.left), y = twipsToPixels(s_.top);
  int w = twipsToPixels(s_.width), h = twipsToPixels(s_.height);
  HWND hwnd = CreateWindowEx(desc.exStyle, desc.className, s_.caption.c_str(), desc.style | WS_CLIPCHILDREN, x, y, w, h,
                             0, 0, Program::system().instance(), this);
  if (!hwnd) raise(rt::OutOfMemory);
  if (!s_.enabled) EnableWindow(hwnd, FALSE);
  applyFont();
}

void Form::setClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  WindowSpec desc = windowSpec();
  bool menuBar = std::any_of(menus_.begin(), menus_.end(), [](const auto& m) { return !m->parent(); });
  RECT r{0, 0, static_cast<std::int16_t>(twipsToPixels(width)), static_cast<std::int16_t>(twipsToPixels(height))};
  // Grows the client rectangle outwards by the frame, caption and menu bar. Left and top become
  // negative, so the outer width is right minus left: a client 320 wide with a frame of 4 pixels
  // runs from -4 to 324, which gives 328.
  AdjustWindowRectEx(&r, desc.style, menuBar ? TRUE : FALSE, desc.exStyle);
  s_.width = pixelsToTwips(r.right - r.left);
  s_.height = pixelsToTwips(r.bottom - r.top);
  applyBounds();
}

void Form::buildMenuBar() {
  bool any = false;
  HMENU bar = CreateMenu();
  int position = 0;
  for (auto& m : menus_) {
    // Items with a parent are passed over and use up no position on the bar.
    if (m->parent()) continue;
    m->build(bar, position++);
    any = true;
  }
  // A bar given to the window is destroyed along with it, while an empty one has no owner and is
  // destroyed here.
  if (any) SetMenu(hwnd_, bar);
  else DestroyMenu(bar);
}

void Form::Load() {
  // The second test stops a nested call made while the first is still creating windows.
  if (hwnd_ || loading_) return;
  loading_ = true;
  try {
    createFormWindow();
    for (Control* c : controls_) c->createWindow();
  } catch (...) {
    loading_ = false;
    // A failure halfway leaves some windows made; they are removed so that the form counts as not
    // loaded, and the error goes on to the caller.
    destroyEverything();
    throw;
  }
  buildMenuBar();
  layoutAligned();
  // Listed before Form_Load, because that handler may unload the form. Added afterwards, the list
  // would hold a form without a window.
  loadedList().push_back(this);
  if (!Program::system().designMode()) Form_Load();
  loading_ = false;
}

void Form::Show(int modal) {
  Load();
  if (!hwnd_) return;  // unloaded by its own Form_Load
  if (modal == vbModal && IsWindowVisible(hwnd_)) raise(rt::FormAlreadyShown);
  s_.visible = true;
  int cmd = windowState_ == vbMinimized   ? SW_SHOWMINIMIZED
            : windowState_ == vbMaximized ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
  // Taken before the form is shown, since showing it moves the activation.
  HWND previouslyActive = GetActiveWindow();
  ShowWindow(hwnd_, cmd);
  SetActiveWindow(hwnd_);
  if (modal == vbModal) runModalLoop(previouslyActive);
}

void Form::runModalLoop(HWND previouslyActive) {
  std::vector<HWND> disabled;
  for (Form* other : loadedList()) {
    // Only forms that are enabled now are disabled and noted, so nested modal forms undo just
    // their own work. If A shows B and B shows C, C disables only B; closing C enables B while A
    // stays disabled until B closes.
    if (other != this && other->hwnd_ && IsWindowEnabled(other->hwnd_)) {
      EnableWindow(other->hwnd_, FALSE);
      disabled.push_back(other->hwnd_);
    }
  }
  ++modalDepth_;
  // A destructor does the restoring, so it also happens when an exception leaves the loop. It
  // keeps window handles rather than forms, because a form may be unloaded meanwhile, and it
  // enables the windows first, since the activation step looks for an enabled one.
  struct Restore {
    Form& form;
    std::vector<HWND>& windows;
    HWND previouslyActive;
    ~Restore() {
      --form.modalDepth_;
      for (HWND hwnd : windows) {
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
      }
      // The activation goes back where it was before the form came up, or
      // to the latest of the other forms when that window has gone.
      if (IsWindow(previouslyActive) && IsWindowEnabled(previouslyActive)) {
        SetActiveWindow(previouslyActive);
        return;
      }
      for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (IsWindow(*it)) {
          SetActiveWindow(*it);
          return;
        }
      }
    }
  } restore{*this, disabled, previouslyActive};
  // The handle is copied because hwnd_ changes when the form is unloaded or loaded again; either
  // change ends the loop, as does hiding the window.
  HWND hwnd = hwnd_;
  bool quit = !user::pumpUntil([&] { return hwnd_ != hwnd || !IsWindowVisible(hwnd); });
  if (quit) throw EndProgram{};
}

void Form::Hide() {
  s_.visible = false;
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

bool Form::Unload() {
  if (!hwnd_) return true;
  return queryAndUnload(vbFormCode);
}

bool Form::queryAndUnload(std::int16_t mode) {
  if (!Program::system().designMode()) {
    std::int16_t cancel = 0;
    Form_QueryUnload(cancel, mode);
    // A handler may have unloaded the form itself, and then the result is true whatever cancel
    // says. It is false only when the unload was cancelled and the window is still there.
    if (cancel != 0 || !hwnd_) return !hwnd_;
    Form_Unload(cancel);
    if (cancel != 0 || !hwnd_) return !hwnd_;
  }
  destroyEverything();
  if (loadedList().empty()) Program::system().lastFormUnloaded();
  return true;
}

// Also serves a form whose loading failed halfway: the window may be missing, and erasing a form
// that was never listed does nothing. Timers are stopped before any window goes.
void Form::destroyEverything() {
  for (Control* c : controls_) {
    if (auto* timer = dynamic_cast<Timer*>(c)) timer->stop();
  }
  HWND hwnd = hwnd_;
  // Children first, so each control sees its own window go.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) (*it)->destroyWindow();
  // Destroying the window destroys its attached menu bar too, so the items let go of their menu
  // handles first.
  for (auto& m : menus_) m->forgetMenus();
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  if (hwnd_) unbind();
  s_.visible = false;
  std::erase(loadedList(), this);
}

void Form::layoutAligned() {
  RECT client;
  GetClientRect(hwnd_, &client);
  int top = 0, bottom = client.bottom;
  for (Control* c : children()) {
    auto* box = dynamic_cast<PictureBox*>(c);
    if (!box || box->Align == vbAlignNone) continue;
    int height = twipsToPixels(box->s_.height);
    // Top boxes stack downwards and bottom boxes upwards. In a client area 300 pixels high, top
    // boxes of 30 and 20 get y = 0 and 30, and bottom boxes of 25 and 15 get y = 275 and 260.
    int y = box->Align == vbAlignTop ? top : bottom - height;
    if (box->Align == vbAlignTop) top += height;
    else bottom -= height;
    box->Move(0, pixelsToTwips(y), pixelsToTwips(client.right), box->s_.height);
  }
}

void Form::menuOpened(HMENU popup) {
  for (auto& m : menus_) {
    // Testing popup itself keeps a zero handle from matching an item whose popup() is 0.
    if (m->popup() == popup && popup) {
      fire(m->Click);
      return;
    }
  }
}

void Form::menuHelp(UINT item, UINT flags) {
  MenuItem* found = nullptr;
  // With MF_POPUP the item value is the handle of a popup menu; otherwise it is a command number.
  if (flags & MF_POPUP) {
    for (auto& m : menus_) {
      if (m->popup() == item) found = m.get();
    }
  } else {
    found = menuByCommand(item);
  }
  if (!found || found->HelpContextID == 0 || App().HelpFile.empty()) return;
  WinHelp(hwnd_, App().HelpFile.c_str(), HELP_CONTEXT, found->HelpContextID);
}

bool Form::navigationKey(Control& focused, WORD key) {
  if (key == VK_TAB) {
    std::vector<Control*> order;
    for (Control* c : controls_) {
      if (c->hWnd() && c->canFocus() && c->s_.tabStop && IsWindowVisible(c->hWnd()) && IsWindowEnabled(c->hWnd()))
        order.push_back(c);
    }
    if (order.empty()) return false;
    // The stable sort keeps declaration order among controls with the same TabIndex.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->s_.tabIndex < b->s_.tabIndex; });
    auto it = std::find(order.begin(), order.end(), &focused);
    bool back = GetKeyState(VK_SHIFT) < 0;
    std::size_t pos = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
    // Adding the size before subtracting keeps the unsigned value from wrapping. With three stops,
    // Shift+Tab from 0 gives (0 + 3 - 1) % 3 = 2, and Tab from 2 gives 0. A focused control that
    // is not a tab stop leads to the first one.
    std::size_t next = it == order.end() ? 0
                       : back            ? (pos + order.size() - 1) % order.size()
                                         : (pos + 1) % order.size();
    order[next]->SetFocus();
    return true;
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Enter presses a focused button itself, else the default one; Esc the
    // cancel one. The focus stays where it is: the control the user typed in
    // hears no LostFocus before the button's Click runs.
    if (auto* own = dynamic_cast<CommandButton*>(&focused); own && key == VK_RETURN) {
      own->pressed();
      return true;
    }
    for (Control* c : controls_) {
      auto* button = dynamic_cast<CommandButton*>(c);
      if (!button || !button->hWnd() || !IsWindowEnabled(button->hWnd())) continue;
      if ((key == VK_RETURN && button->Default) || (key == VK_ESCAPE && button->Cancel)) {
        button->pressed();
        return true;
      }
    }
    return false;
  }
  if (key == VK_F1) {
    if (HelpContextID != 0 && !App().HelpFile.empty()) {
      WinHelp(hwnd_, App().HelpFile.c_str(), HELP_CONTEXT, HelpContextID);
      return true;
    }
    return false;
  }
  return false;
}

bool Form::mnemonic(unsigned char key) {
  for (Control* c : controls_) {
    // accessKeyPressed comes last because it acts on the key, which a hidden or disabled control
    // must not do.
    if (c->hWnd() && IsWindowVisible(c->hWnd()) && IsWindowEnabled(c->hWnd()) && c->accessKeyPressed(key)) return true;
  }
  return false;
}

LRESULT Form::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: eraseWithBackColor(wp); return 1;
    // Answered here without the default handling, which would destroy the window even after a
    // handler had cancelled.
    case WM_CLOSE: queryAndUnload(vbFormControlMenu); return 0;
    case WM_QUERYENDSESSION: {
      // The session ends: every form, in load order, is asked and unloaded;
      // one that cancels keeps the session going.
      std::vector<Form*> forms = loadedList();
      for (Form* form : forms) {
        // The loop runs over a copy because unloading changes the list. A handler may unload other
        // forms too, so each pointer is looked up before it is used.
        if (std::find(loadedList().begin(), loadedList().end(), form) == loadedList().end()) continue;
        if (!form->queryAndUnload(vbAppWindows)) return 0;
      }
      return 1;
    }
    case WM_ENDSESSION: {
      // The session ends whatever anyone answers: the forms a query has not
      // unloaded are unloaded now, in load order, and nobody is asked.
      if (!wp) return 0;
      Program& program = Program::system();
      program.setSessionEnding(true);
      struct Ended {
        Program& program;
        ~Ended() { program.setSessionEnding(false); }
      } ended{program};
      const std::vector<Form*> forms = loadedList();
      for (Form* form : forms)
        if (std::find(loadedList().begin(), loadedList().end(), form) != loadedList().end())
          form->queryAndUnload(vbAppWindows);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(static_cast<std::uint32_t>(lp)) == 0) {  // a menu command or its shortcut
        if (MenuItem* item = menuByCommand(wp)) fire(item->Click);
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      // A nonzero high word marks the system menu, which has no MenuItem.
      if (HIWORD(static_cast<std::uint32_t>(lp)) == 0) menuOpened(wp);
      return 0;
    case WM_TIMER:
      for (Control* c : controls_) {
        if (auto* timer = dynamic_cast<Timer*>(c); timer && timer->timerId() == wp) {
          timer->elapsed();
          // Leaves at once, so the loop does not go on over controls that the timer's handler may
          // have changed.
          return 0;
        }
      }
      break;
    case WM_ACTIVATE:
      if (wp != WA_INACTIVE) {
        // The default handling comes first because it gives the focus to the form's own window;
        // the code below then passes it on to a control. Its result is returned as it is, so the
        // message is not handled twice.
        LRESULT r = DefWindowProc(hwnd_, msg, wp, lp);
        HWND focus = GetFocus();
        bool focusElsewhere = !focus || focus == hwnd_ || !IsChild(hwnd_, focus);
        // The remembered control gets the focus back only if its window still exists inside this
        // form and is visible and enabled. Otherwise the first tab stop takes it.
        if (focusElsewhere && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) && IsWindowVisible(lastFocus_) &&
            IsWindowEnabled(lastFocus_)) {
          ::SetFocus(lastFocus_);
        } else if (focusElsewhere) {
          std::vector<Control*> order;
          for (Control* c : controls_) {
            if (c->hWnd() && c->canFocus() && c->s_.tabStop && IsWindowVisible(c->hWnd()) && IsWindowEnabled(c->hWnd()))
              order.push_back(c);
          }
          std::stable_sort(order.begin(), order.end(),
                           [](Control* a, Control* b) { return a->s_.tabIndex < b->s_.tabIndex; });
          if (!order.empty()) order.front()->SetFocus();
        }
        if (!Program::system().designMode()) Form_Activate();
        return r;
      }
      break;
    case WM_SIZE:
      layoutAligned();
      // Sizes that arrive while loading still lay out the aligned boxes, but fire no Form_Resize.
      if (!Program::system().designMode() && !loading_) Form_Resize();
      break;
    case WM_SYSCHAR:
      // Capital letters are made small before matching: 'F' is 70 and becomes 102, 'f'. A key no
      // control takes goes on to the default handling.
      if (mnemonic(static_cast<unsigned char>(wp >= 'A' && wp <= 'Z' ? wp + 32 : wp))) return 0;
      break;
    default: break;
  }
  return Control::windowProc(msg, wp, lp);
}

}  // namespace forms
