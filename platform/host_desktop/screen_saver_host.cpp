/*
 * Tells whether the host's screen saver or lock is on without letting a silent X server or bus
 * hold the caller for long. running() hands the blocking questions to a detached thread and waits
 * for the result, which comes back through a Shared block guarded by its mutex. The thread asks
 * the X server first and turns to the bus only when X does not say yes.
 */
#include "platform/host_desktop/screen_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/program_folder.h"
#include "platform/host_desktop/library_backend.h"
#include "platform/kernel/xdg_folders.h"

namespace host_desktop {

namespace {

bool busMayBeThere() {
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* system = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  std::string runtime = kernel::xdgRuntimeDir();
  return (session && *session) || (system && *system) ||
         (!runtime.empty() && access((runtime + "/bus").c_str(), F_OK) == 0) ||
         access("/run/dbus/system_bus_socket", F_OK) == 0;
}

}  // namespace

struct ScreenSaver::Shared {
  std::mutex mutex;
  std::condition_variable answered;
  bool asking = false;
  bool answer = false;
};

ScreenSaver::ScreenSaver() : shared_(std::make_shared<Shared>()) {}

// A question still out is left to end on its own; it holds what it needs.
ScreenSaver::~ScreenSaver() = default;

bool ScreenSaver::running() {
  std::unique_lock lock(shared_->mutex);
  if (!shared_->asking) {
    shared_->asking = true;
    std::thread([shared = shared_] {
      // Asked without the mutex held, so a blocked host cannot keep running() from timing out.
      // From the bus only 1 counts: 0 and -1 both leave the answer off.
      bool on = xScreenSaverOn() || busScreenSaverOn() == 1;
      std::lock_guard done(shared->mutex);
      shared->answer = on;
      shared->asking = false;
      shared->answered.notify_all();
    }).detach();
  }
  // The wait releases the mutex, which the thread needs to store its answer. After a timeout
  // asking stays true, so a later call waits for the same thread; an answer landing between two
  // calls is dropped, as the next call asks afresh.
  if (!shared_->answered.wait_for(lock, std::chrono::milliseconds(kAnswerMs), [&] { return !shared_->asking; }))
    return false;
  return shared_->answer;
}

bool xScreenSaverOn() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* display = XOpenDisplay(name);
  if (!display) return false;
  // A server that goes away marks the answer off rather than ending the process.
  bool lost = false;
  XSetIOErrorExitHandler(
      display, [](Display*, void* flag) { *static_cast<bool*>(flag) = true; }, &lost);
  bool on = false;
  int event = 0, error = 0;
  if (XScreenSaverQueryExtension(display, &event, &error)) {
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
      if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) && !lost) on = info->state == ScreenSaverOn;
      XFree(info);
    }
  }
  XCloseDisplay(display);
  return on;
}

int busScreenSaverOn() {
  if (!busMayBeThere()) return -1;
  // Never closed, as the backends' library is not.
  static void* library = dlopen((base::programFolder() + "/" + kGioLibrary).c_str(), RTLD_NOW | RTLD_LOCAL);
  // A failed load is kept as null, so later calls give -1 without another try.
  if (!library) return -1;
  static auto entry = reinterpret_cast<int (*)()>(dlsym(library, kGioScreenSaverEntry));
  return entry ? entry() : -1;
}

}  // namespace host_desktop
