/*
 * Runs a forms program from its startup function to its exit code, and holds the process-wide
 * objects the program uses on the way. App, Screen and Program are function-local statics, built
 * on first use and shared by all callers. runProgram fills in App, calls the startup code and
 * pumps messages until WM_QUIT. Unloading the last form posts that message, while End posts it and
 * then throws EndProgram, which unwinds to runProgram even from deep inside an event handler.
 */
#include "forms/program.h"

#include "forms/drag.h"
#include "forms/form.h"
#include "forms/runtime_error.h"
#include "forms/twips.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/text/cp932.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/msgbox/message_box.h"

namespace forms {

AppObject& App() {
  static AppObject app;
  return app;
}

ScreenObject::ScreenObject()
    : MousePointer([this] { return pointer_; },
                   [this](const int& v) {
                     pointer_ = v;
                     // The cursor changes at once, not at the next mouse move.
                     HCURSOR cursor = v == vbHourglass ? LoadCursor(0, IDC_WAIT) : LoadCursor(0, IDC_ARROW);
                     SetCursor(cursor);
                   }) {}

int ScreenObject::Width() const { return pixelsToTwips(gdi::Screen::system().width()); }
int ScreenObject::Height() const { return pixelsToTwips(gdi::Screen::system().height()); }
int ScreenObject::TwipsPerPixelX() const { return kTwipsPerPixel; }
int ScreenObject::TwipsPerPixelY() const { return kTwipsPerPixel; }
Form* ScreenObject::ActiveForm() const { return Form::fromHwnd(GetActiveWindow()); }

ScreenObject& Screen() {
  static ScreenObject screen;
  return screen;
}

int MsgBox(std::string_view prompt, int buttons, std::string_view title) {
  // MessageBox needs null-terminated text, which a string_view doesn't promise, hence the copies.
  std::string text(prompt);
  std::string caption = title.empty() ? App().Title : std::string(title);
  Form* owner = Screen().ActiveForm();
  return MessageBox(owner ? owner->hWnd() : 0, text.c_str(), caption.c_str(), static_cast<UINT>(buttons));
}

Program& Program::system() {
  static Program program;
  return program;
}

void Program::lastFormUnloaded() {
  if (running_) PostQuitMessage(0);
}

void Program::reset() {
  instance_ = 0;
  designMode_ = false;
  running_ = false;
  sessionEnding_ = false;
  // Assigning a fresh object keeps references from App() valid; only the contents go back to their
  // defaults.
  App() = AppObject{};
  // This goes through the property's setter, so the arrow cursor is also set right away.
  Screen().MousePointer = vbDefault;
}

void End() {
  DragTracker& drag = DragTracker::system();
  if (drag.active()) drag.cancel();
  // Every form goes at once, without its QueryUnload and Unload.
  for (Form* form : Form::loadedForms()) form->destroyEverything();
  if (Program::system().running()) PostQuitMessage(0);
  throw EndProgram{};
}

int runProgram(const ProgramStart& start, const std::function<void()>& startup) {
  Program& program = Program::system();
  program.setInstance(start.instance);
  AppObject& app = App();
  app.PrevInstance = start.previous != 0;
  app.EXEName = start.exeName;
  // A title set before the run is kept; only an empty one falls back to the program's name.
  if (app.Title.empty()) app.Title = start.exeName;
  app.Path = start.path.empty() ? kernel::Drives::system().currentDirectory(kernel::currentTaskId()).toString()
                                : start.path;
  program.running_ = true;
  // Clears running_ on every way out, by return or by exception. It is declared outside the try,
  // so running_ is still true inside the catch handlers.
  struct Running {
    Program& program;
    ~Running() { program.running_ = false; }
  } running{program};
  try {
    startup();
    // With no form loaded nothing would post WM_QUIT, so the loop is not entered.
    if (Form::loadedForms().empty()) return 0;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
  } catch (const RuntimeError& e) {
    // An untrapped run-time error is reported and ends the program.
    MsgBox(e.text(), vbCritical);
    // The forms go only after the message box, which takes the active form as its owner.
    for (Form* form : Form::loadedForms()) form->destroyEverything();
    MSG msg;
    // A WM_QUIT left in the queue would end the next message loop in this process at once.
    while (PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    return e.number();
  } catch (const EndProgram&) {
    // Takes the WM_QUIT that End posted.
    MSG msg;
    while (PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    return 0;
  }
}

}  // namespace forms
