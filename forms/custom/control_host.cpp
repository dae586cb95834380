/*
 * Loads custom control libraries and keeps the tables through which they and the run time refer to
 * each other's objects. modelFor loads the program's libraries when a class is first asked for;
 * each library's VBINITCC registers its models through registerModel, which also makes a window
 * class for each. Controls, strings and pictures are known to the libraries by number, and the
 * maps here turn these numbers back into objects. reset shuts the libraries down and empties the
 * tables.
 */
#include "forms/custom/control_host.h"

#include <dlfcn.h>
#include <unistd.h>

#include "forms/control.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "platform/base/program_folder.h"
#include "platform/text/cp932.h"
#include "platform/user/input/cursor.h"
#include "platform/user/windows/window.h"

namespace forms {

// One loaded library. The terminate and exit functions are optional exports and stay null when the
// library has none, so each call tests them.
struct ControlHost::Library {
  std::string name;
  void* handle = nullptr;
  HINSTANCE instance = 0;
  PFN_VBTERMCC terminate = nullptr;
  PFN_WEP exit = nullptr;
};

namespace {

std::string lower(std::string_view s) { return text::toLower(s); }

[[noreturn]] void cannotLoad(const std::string& what) {
  throw RuntimeError(kernel::rt::FileNotFound, "カスタム コントロール " + what + " を読み込めません。");
}

}  // namespace

ControlHost& ControlHost::system() {
  static ControlHost host;
  return host;
}

ControlHost::ControlHost() { directories_.push_back(base::programFolder()); }

ControlHost::~ControlHost() = default;

void ControlHost::setProgramLibraries(std::vector<std::string> names) { programLibraries_ = std::move(names); }

void ControlHost::addLibraryDirectory(std::string hostDir) { directories_.push_back(std::move(hostDir)); }

void ControlHost::setLibraryFile(std::string name, std::string hostPath) { files_[lower(name)] = std::move(hostPath); }

std::string ControlHost::findLibraryFile(const std::string& name) const {
  std::string key = lower(name);
  // A file set by name wins over the directories and is returned untested. Otherwise "Grid" is
  // looked for as libgrid.so, then grid.so, in each directory in turn, the program's folder first.
  // Empty means not found.
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  for (const std::string& dir : directories_) {
    for (const std::string& file : {dir + "/lib" + key + ".so", dir + "/" + key + ".so"}) {
      if (access(file.c_str(), R_OK) == 0) return file;
    }
  }
  return {};
}

void ControlHost::loadLibrary(const std::string& name) {
  for (auto& lib : libraries_) {
    if (text::equalsIgnoreCase(lib->name, name)) return;
  }
  std::string file = findLibraryFile(name);
  if (file.empty()) cannotLoad(name);
  // RTLD_LOCAL keeps the exports apart, since the libraries all use the same names, such as
  // VBINITCC.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) cannotLoad(name);
  auto init = reinterpret_cast<PFN_VBINITCC>(dlsym(handle, "VBINITCC"));
  auto info = reinterpret_cast<PFN_VBGETMODELINFO>(dlsym(handle, "VBGETMODELINFO"));
  if (!init || !info) {
    dlclose(handle);
    cannotLoad(name);
  }
  auto lib = std::make_unique<Library>();
  lib->name = name;
  lib->handle = handle;
  lib->instance = nextInstance_++;
  lib->terminate = reinterpret_cast<PFN_VBTERMCC>(dlsym(handle, "VBTERMCC"));
  lib->exit = reinterpret_cast<PFN_WEP>(dlsym(handle, "WEP"));
  // Runs before VBINITCC, so that the library already has its instance number when it registers
  // models under it.
  if (auto start = reinterpret_cast<PFN_LIBMAIN>(dlsym(handle, "LIBMAIN"))) {
    std::string cmdLine;
    start(lib->instance, 0, 0, cmdLine.c_str());
  }
  Library& loaded = *lib;
  // The list takes ownership before initialization; the reference stays good because the Library
  // itself does not move with its pointer.
  libraries_.push_back(std::move(lib));
  if (!init(VB_VERSION, Program::system().designMode() ? FALSE : TRUE)) {
    if (loaded.exit) loaded.exit(0);
    dlclose(loaded.handle);
    libraries_.pop_back();
    cannotLoad(name);
  }
  // The model list must answer for this version; the models came through VBRegisterModel.
  const MODELINFO* models = info(VB_VERSION);
  if (!models || models->usVersion < VB_VERSION) cannotLoad(name);
}

BOOL ControlHost::registerModel(HINSTANCE instance, const MODEL* model) {
  if (!model || model->usVersion < VB_VERSION || !model->npszClassName || !model->pctlproc) return FALSE;
  RegisteredModel registered;
  // The model is kept by pointer, not copied, so the library's MODEL has to stay in place while it
  // is registered. A later model with the same class name, in whatever case, replaces the entry.
  registered.model = model;
  registered.instance = instance;
  registered.windowClass = std::string("Thunder") + model->npszClassName;
  registerWindowClass(registered);
  models_[lower(model->npszClassName)] = registered;
  return TRUE;
}

void ControlHost::registerWindowClass(RegisteredModel& registered) {
  const MODEL& m = *registered.model;
  WNDCLASS parent{};
  bool hasParent = m.npszParentClassName && GetClassInfo(0, m.npszParentClassName, &parent);
  registered.parentProc = hasParent ? parent.lpfnWndProc : nullptr;
  WNDCLASS existing{};
  // RegisterClass refuses a name that is already taken, so a class left from an earlier
  // registration is removed first.
  if (GetClassInfo(0, registered.windowClass.c_str(), &existing)) UnregisterClass(registered.windowClass.c_str(), 0);
  WNDCLASS wc{};
  // The model's style alone: a parent's CS_DBLCLKS would turn a control's quick second press into WM_LBUTTONDBLCLK.
  wc.style = static_cast<UINT>(m.fsClassStyle | CS_GLOBALCLASS);
  wc.lpfnWndProc = &Control::windowProcEntry;
  // The parent class's procedure keeps its own data in these extra bytes, so the new class must
  // reserve as many.
  wc.cbWndExtra = hasParent ? parent.cbWndExtra : 0;
  wc.hCursor = hasParent && parent.hCursor ? parent.hCursor : LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = hasParent ? parent.hbrBackground : 0;
  wc.hInstance = registered.instance;
  wc.lpszClassName = registered.windowClass.c_str();
  RegisterClass(&wc);
}

const RegisteredModel* ControlHost::findModel(std::string_view className) const {
  auto it = models_.find(lower(className));
  return it == models_.end() ? nullptr : &it->second;
}

const RegisteredModel& ControlHost::modelFor(std::string_view className) {
  if (const RegisteredModel* found = findModel(className)) {
    // A reset of the window system forgets the class; make it again.
    WNDCLASS wc{};
    // The map entry already exists, so the indexing adds nothing and found stays valid.
    if (!GetClassInfo(0, found->windowClass.c_str(), &wc)) registerWindowClass(models_[lower(className)]);
    return *found;
  }
  for (const std::string& name : programLibraries_) loadLibrary(name);
  if (const RegisteredModel* found = findModel(className)) return *found;
  cannotLoad(std::string(className));
}

HCTL ControlHost::handleOf(Control& control) {
  // A control gets its number on the first request and keeps it until forgetControl; both maps are
  // filled together, one for each direction.
  auto [it, added] = handles_.try_emplace(&control, 0);
  if (added) {
    it->second = ++nextControl_;
    controls_[it->second] = &control;
  }
  return it->second;
}

Control* ControlHost::controlOf(HCTL hctl) const {
  auto it = controls_.find(hctl);
  return it == controls_.end() ? nullptr : it->second;
}

void ControlHost::forgetControl(Control& control) {
  auto it = handles_.find(&control);
  if (it == handles_.end()) return;
  controls_.erase(it->second);
  handles_.erase(it);
}

HLSTR ControlHost::createString(std::string_view s) {
  HLSTR h = ++nextString_;
  strings_[h] = std::string(s);
  return h;
}

void ControlHost::destroyString(HLSTR hlstr) { strings_.erase(hlstr); }

// The pointer leads to the stored string itself, so writing through it changes what the handle
// stands for. It must not be used after destroyString; an unknown handle gives null.
std::string* ControlHost::string(HLSTR hlstr) {
  auto it = strings_.find(hlstr);
  return it == strings_.end() ? nullptr : &it->second;
}

HPIC ControlHost::holdPicture(const Picture& picture) {
  if (!picture) return 0;
  // The same picture shares one handle and counts its holders: held twice, it has a count of 2 and
  // disappears with the second releasePicture.
  for (auto& [hpic, held] : pictures_) {
    if (held.picture == picture) {
      ++held.holds;
      return hpic;
    }
  }
  // 0 means no picture, so it is skipped when the counter wraps around, as is a number still in
  // use.
  do {
    ++nextPicture_;
  } while (nextPicture_ == 0 || pictures_.contains(nextPicture_));
  pictures_[nextPicture_] = Held{picture, 1};
  return nextPicture_;
}

void ControlHost::releasePicture(HPIC hpic) {
  auto it = pictures_.find(hpic);
  if (it == pictures_.end()) return;
  if (--it->second.holds <= 0) pictures_.erase(it);
}

Picture ControlHost::picture(HPIC hpic) const {
  auto it = pictures_.find(hpic);
  return it == pictures_.end() ? Picture() : it->second.picture;
}

int ControlHost::holds(HPIC hpic) const {
  auto it = pictures_.find(hpic);
  return it == pictures_.end() ? 0 : it->second.holds;
}

void ControlHost::reset() {
  // Last loaded, first closed. Each library's own shutdown functions run before dlclose removes
  // their code, and the tables are cleared only afterwards, so handles still resolve during
  // shutdown. The search directories are kept, but the library names and set files must be given
  // again.
  for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) {
    Library& lib = **it;
    if (lib.terminate) lib.terminate();
    if (lib.exit) lib.exit(0);
    dlclose(lib.handle);
  }
  libraries_.clear();
  models_.clear();
  controls_.clear();
  handles_.clear();
  strings_.clear();
  pictures_.clear();
  programLibraries_.clear();
  files_.clear();
}

}  // namespace forms
