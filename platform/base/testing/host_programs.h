// The real host programs a test needs: X servers and a window manager.
// Each runs in a process group of its own and ends with the object that started it,
// or with the test process if that dies first; everything waits for them within bounds
// and throws std::runtime_error when they do not come up.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace base::testing {

bool programExists(const std::string& name);

// In a child just forked: sets `env` and becomes `argv`; exits 127 when it cannot.
[[noreturn]] void execWith(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);

class Process {
 public:
  // `readyFd`: the child's descriptor whose first line (a display number, a bus address)
  // is waited for, up to 20 s, and kept in `firstLine()`; -1 for none. Output is discarded.
  Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {}, int readyFd = -1);
  // Asked to end (TERM, so that an X server removes its lock file), then made to.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  const std::string& firstLine() const { return firstLine_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string firstLine_;
};

// Runs `argv` to its end, waiting at most `ms` (then it is killed); its exit status, or -1.
int runToEnd(const std::vector<std::string>& argv, int ms);

// A FAT file system in an image file in `dir`, mounted by fusefat (FUSE) on `dir`/fat,
// so that its times come in FAT's two-second steps; unmounted with the object. Throws
// std::runtime_error when it does not come up.
class FatMount {
 public:
  // Whether fusefat, mkfs.fat and the FUSE device are there.
  static bool available();
  explicit FatMount(const std::string& dir);
  ~FatMount();
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<Process> server_;
};

// An X server; `display` is ":N". The processes end outermost last.
struct XServer {
  std::string display;
  std::vector<std::unique_ptr<Process>> processes;
};
// Xvfb on a free display; like a session's server, it keeps its state when its last client leaves.
XServer startXvfb(const std::string& screen, const std::vector<std::string>& options = {});
// Xephyr shown on `outer`, with `options` (its screens).
std::unique_ptr<Process> startXephyr(const std::string& outer, const std::vector<std::string>& options,
                                     std::string& display);

// Openbox on `display`, returned once it manages windows.
std::unique_ptr<Process> startWindowManager(const std::string& display);
// Whether a window manager on `display` manages windows within `ms`: it has taken a probe
// window in (reparented it, or set its WM_STATE) and announced itself (_NET_SUPPORTING_WM_CHECK).
bool managesWindows(const std::string& display, int ms);

}  // namespace base::testing
