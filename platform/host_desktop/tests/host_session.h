// The real parts of a desktop session, started for one test and ended with it:
// X servers on free displays, a private session bus, helper programs.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/testing/host_programs.h"
#include "platform/gdi/surface.h"

namespace host_desktop::testing {

// A program run in the background until the object goes.
using Background = base::testing::Process;

// A program run to its end: its exit status and standard output.
struct Ran {
  int status = -1;
  std::string output;
};
Ran run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {});

// Runs `body` in a child process with `env` added (GLib keeps what it read of
// the environment for the life of a process); its exit status, 0 when it
// returned, 1 when it threw (the reason on standard error).
int inChild(const std::map<std::string, std::string>& env, const std::function<void()>& body);

using base::testing::startXvfb;
using base::testing::XServer;
// Two heads side by side (Xinerama), of 800x600 unless given, nested in an
// Xvfb of their own.
XServer startTwoHeads(int firstW = 800, int firstH = 600, int secondW = 800, int secondH = 600);

// The pixels of the root window and of the pixmap _XROOTPMAP_ID names (as the
// server stores them: 0x00RRGGBB at depth 24, 5-6-5 bits at depth 16), and both properties.
struct RootState {
  gdi::Surface window;
  gdi::Surface pixmap;
  unsigned long rootPmapId = 0, esetrootPmapId = 0;
};
RootState readRoot(const std::string& display);
// True while the server still knows the pixmap.
bool pixmapExists(const std::string& display, unsigned long pixmap);

// A session bus of its own; `address` for DBUS_SESSION_BUS_ADDRESS.
struct SessionBus {
  std::string address;
  std::unique_ptr<Background> daemon;
};
// `env` is what the services it starts see (their XDG_CONFIG_HOME).
SessionBus startSessionBus(const std::map<std::string, std::string>& env);

using base::testing::programExists;

// Ends the processes whose environment holds `variable` (NAME=VALUE): helpers
// a desktop started in a session of its own, which leave its process group.
void endProcessesWith(const std::string& variable);
inline void endProcessesWithHome(const std::string& home) { endProcessesWith("HOME=" + home); }

// A Wayland compositor of its own, headless, with its sockets in `run`
// (its XDG_RUNTIME_DIR). Ending it first ends every process of that folder.
struct Compositor {
  std::string run;
  std::string wayland;  // WAYLAND_DISPLAY in `run`
  std::string ipc;      // sway's SWAYSOCK; empty for another compositor
  std::string config;   // sway's configuration file, read again at a reload
  std::unique_ptr<Background> process;
  Compositor() = default;
  Compositor(Compositor&& other) noexcept { *this = std::move(other); }
  Compositor& operator=(Compositor&& other) noexcept;
  ~Compositor() { end(); }
  void end();
};
// sway runs as nobody when the tests run as root (it refuses root), and reads
// the pictures as such. `outputs` headless outputs, HEADLESS-1 and on; or,
// nested in `parent`, as many windows of it, WL-1 and on (an output goes
// when the parent closes its window, titled "wlroots - WL-N").
Compositor startHeadlessSway(const std::string& home, const std::string& config, int outputs = 1,
                             const Compositor* parent = nullptr);
Compositor startHeadlessWeston(const std::string& home);
// What the output shows, read back with grim at its device pixels.
gdi::Surface captureOutput(const Compositor& compositor, const std::string& output);
// The command lines (words joined by spaces) of the compositor's processes
// that start with the words `program`.
std::vector<std::string> programsOf(const Compositor& compositor, const std::string& program);

}  // namespace host_desktop::testing
