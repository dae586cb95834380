// The program as a whole: its App and Screen objects, message boxes, the
// message loop that runs it, and ending it at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "forms/property.h"
#include "platform/base/win16.h"

namespace forms {

class Form;

struct AppObject {
  bool PrevInstance = false;
  std::string Path;  // DOS directory of the program file, without a trailing "\" (but "C:\")
  std::string EXEName;
  std::string Title;     // the default title of message boxes
  std::string HelpFile;  // for F1 on menus and forms
};
AppObject& App();

class ScreenObject {
 public:
  ScreenObject();
  // While not 0 (vbDefault) it wins over every form's and control's pointer.
  Prop<int> MousePointer;
  int Width() const;   // twips
  int Height() const;  // twips
  int TwipsPerPixelX() const;
  int TwipsPerPixelY() const;
  // The form whose window is active, null when none.
  Form* ActiveForm() const;

 private:
  int pointer_ = 0;
};
ScreenObject& Screen();

// Message box buttons and icons, and the answers.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbOK = 1;
constexpr int vbCancelAnswer = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Owned by the active form; the title defaults to App().Title.
int MsgBox(std::string_view prompt, int buttons = vbOKOnly, std::string_view title = {});

// Thrown by End(); the program's entry (runProgram) catches it.
struct EndProgram {};
// Ends the program at once: every form's window goes without its unload
// events, the timers stop, and the run unwinds to runProgram.
[[noreturn]] void End();

struct ProgramStart {
  HINSTANCE instance = 0;
  HINSTANCE previous = 0;
  std::string path;  // App.Path: the DOS directory of the program file; the current directory when empty
  std::string exeName;
};
// Sets up App, runs `startup` (which loads and shows the first form), then the
// message loop until no form is loaded, WM_QUIT arrives or End() is called.
int runProgram(const ProgramStart& start, const std::function<void()>& startup);

// State of the run time (one per process).
class Program {
 public:
  static Program& system();
  HINSTANCE instance() const { return instance_; }
  void setInstance(HINSTANCE instance) { instance_ = instance; }
  // Design time: controls exist and draw, but no event reaches the program.
  bool designMode() const { return designMode_; }
  void setDesignMode(bool design) { designMode_ = design; }
  // Called when the last form unloads.
  void lastFormUnloaded();
  bool running() const { return running_; }
  // True while the session ends without a query that could refuse it (the
  // host's session ends): the program writes what it writes at its end and
  // asks nothing, for nobody is there to answer.
  bool sessionEnding() const { return sessionEnding_; }
  void setSessionEnding(bool ending) { sessionEnding_ = ending; }
  // Back to the start state; destroys nothing (tests reset the window system themselves).
  void reset();

 private:
  friend int runProgram(const ProgramStart&, const std::function<void()>&);
  HINSTANCE instance_ = 0;
  bool designMode_ = false;
  bool running_ = false;
  bool sessionEnding_ = false;
};

}  // namespace forms
