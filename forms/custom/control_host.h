// The host side of the custom-control interface: the control libraries of
// the program, their models, host strings, host pictures and control handles.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controls/host/control_interface.h"
#include "forms/picture.h"
#include "platform/user/windows/window.h"

namespace forms {

class Control;
class CustomControl;

// A registered model and the window class made for it.
struct RegisteredModel {
  const MODEL* model = nullptr;
  HINSTANCE instance = 0;
  std::string windowClass;  // "Thunder" + class name
  WNDPROC parentProc = nullptr;
};

class ControlHost {
 public:
  static ControlHost& system();
  ControlHost();
  ~ControlHost();

  // The program's list of custom controls: library names ("UVEKCMD"), loaded
  // together when the first form holding a custom control is created.
  void setProgramLibraries(std::vector<std::string> names);
  // Where a library name is looked for: "<dir>/lib<name>.so" and "<dir>/<name>.so", lower case.
  void addLibraryDirectory(std::string hostDir);
  // A library found at an exact host path.
  void setLibraryFile(std::string name, std::string hostPath);

  // The model of a class, loading the program's libraries first if need be.
  // Raises a run-time error whose text names the library or the class that failed.
  const RegisteredModel& modelFor(std::string_view className);
  const RegisteredModel* findModel(std::string_view className) const;
  BOOL registerModel(HINSTANCE instance, const MODEL* model);

  // Control handles: every control of a form can be named by one.
  HCTL handleOf(Control& control);
  Control* controlOf(HCTL hctl) const;
  void forgetControl(Control& control);

  // Host strings.
  HLSTR createString(std::string_view text);
  void destroyString(HLSTR hlstr);
  std::string* string(HLSTR hlstr);

  // Host pictures: one handle per picture object, held once per stored copy.
  HPIC holdPicture(const Picture& picture);
  void releasePicture(HPIC hpic);
  Picture picture(HPIC hpic) const;
  int holds(HPIC hpic) const;

  // Calls VBTERMCC and WEP and unloads every library; forgets models, strings, pictures, handles.
  void reset();

 private:
  struct Library;
  void loadLibrary(const std::string& name);
  std::string findLibraryFile(const std::string& name) const;
  void registerWindowClass(RegisteredModel& model);

  std::vector<std::string> programLibraries_;
  std::vector<std::string> directories_;
  std::map<std::string, std::string> files_;
  std::vector<std::unique_ptr<Library>> libraries_;
  std::map<std::string, RegisteredModel> models_;  // by lower-case class name
  std::map<HCTL, Control*> controls_;
  std::unordered_map<const Control*, HCTL> handles_;  // the reverse of controls_
  HCTL nextControl_ = 0;
  std::map<HLSTR, std::string> strings_;
  HLSTR nextString_ = 0;
  struct Held {
    Picture picture;
    int holds = 0;
  };
  std::map<HPIC, Held> pictures_;
  HPIC nextPicture_ = 0;
  HINSTANCE nextInstance_ = 0x4000;
};

}  // namespace forms
