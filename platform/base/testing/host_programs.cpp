/*
 * Runs the outside programs that tests need: X servers, a window manager and a mounted FAT image.
 * Long-running ones are held by a Process, which forks, can wait for a first line on a pipe, and
 * ends the whole process group when destroyed; short ones go through runToEnd. Other waiting is
 * done by polling with a time limit. The order matters: an X server's first line gives its display
 * number, which the window manager needs, and a FAT image is made before its server starts and
 * unmounted before that server ends.
 */
#include "platform/base/testing/host_programs.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace base::testing {

namespace {

constexpr int kStartMs = 20000;  // for a program to come up, on a loaded machine
constexpr int kEndMs = 2000;     // for it to end when asked

long long nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void pause(int ms) { poll(nullptr, 0, ms); }

// Polls until `ready` holds, at most `ms`.
template <typename F>
bool within(int ms, F ready) {
  // The condition is tested before the clock, so it runs at least once even with no time left.
  const long long end = nowMs() + ms;
  while (!ready()) {
    if (nowMs() > end) return false;
    pause(20);
  }
  return true;
}

// The first line written to `fd`, waiting at most kStartMs.
std::string firstLineOf(int fd) {
  std::string line;
  const long long end = nowMs() + kStartMs;
  // The time left is worked out anew for each byte, so a slow writer cannot stretch the limit. A
  // timeout or end of file returns what has come so far, which may be empty.
  for (long long left; (left = end - nowMs()) > 0;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

// Xlib's default handler ends the process on an error, and a window may vanish between two of the
// probe's calls.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool hasProperty(Display* d, Window w, Atom property, Atom type, Window* value = nullptr) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // One 32-bit unit is asked for, so a longer property also gives a count of 1. A property of
  // another type still returns Success, hence the test of the type.
  bool found = XGetWindowProperty(d, w, property, 0, 1, False, type, &actual, &format, &count, &after, &data) ==
                   Success &&
               actual == type && count == 1;
  // Xlib hands out 32-bit items as unsigned longs, even where a long has 64 bits.
  if (found && value) *value = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return found;
}

// _NET_SUPPORTING_WM_CHECK on the root, naming a window that carries it too.
bool announced(Display* d) {
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Window child = 0, again = 0;
  // The second look refuses a property left on the root by a manager that has ended and whose
  // window is gone.
  return hasProperty(d, DefaultRootWindow(d), check, XA_WINDOW, &child) &&
         hasProperty(d, child, check, XA_WINDOW, &again) && again == child;
}

// The window manager has taken the probe in: reparented it into a frame, or set its WM_STATE.
bool managed(Display* d, Window probe) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  bool reparented = XQueryTree(d, probe, &root, &parent, &children, &count) && parent != root;
  if (children) XFree(children);
  Atom state = XInternAtom(d, "WM_STATE", False);
  return reparented || hasProperty(d, probe, state, state);
}

}  // namespace

bool programExists(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  // For "/bin:/usr/bin", 13 characters, start goes 0, 5, 14, and 14 ends the loop.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool managesWindows(const std::string& display, int ms) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XErrorHandler previous = XSetErrorHandler(ignoreErrors);
  Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
  XMapWindow(d, probe);
  bool ok = within(ms, [&] {
    // Sends the waiting requests and takes in their errors before each look.
    XSync(d, False);
    return announced(d) && managed(d, probe);
  });
  XDestroyWindow(d, probe);
  // Errors from the probe's last requests must arrive while they are still ignored.
  XSync(d, False);
  XSetErrorHandler(previous);
  XCloseDisplay(d);
  return ok;
}

// Does not return: the child becomes the program, or exits with 127 if it cannot be run. The
// variables are added to the inherited environment.
void execWith(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

Process::Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, int readyFd) {
  int ready[2] = {-1, -1};
  // Both pipe ends close when the program starts; the copy made at readyFd stays open for it.
  if (readyFd >= 0 && pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);
    // A test that dies takes its programs with it; TERM lets an X server remove its lock file.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl, no signal would come, so the child leaves by itself.
    if (getppid() != parent) _exit(1);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    // Comes after the output is silenced, so that a readyFd of 1 or 2 would still lead to the
    // pipe.
    if (readyFd >= 0) dup2(ready[1], readyFd);
    execWith(argv, env);
  }
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
  // Set here too: a signal to the group must not miss a child that has not run yet.
  setpgid(pid_, pid_);
  if (readyFd >= 0) {
    // With our write end open, a child that died would give no end of file, and the wait would
    // last the full time.
    close(ready[1]);
    firstLine_ = firstLineOf(ready[0]);
    close(ready[0]);
    if (firstLine_.empty()) throw std::runtime_error(argv[0] + " did not start");
  }
}

Process::~Process() {
  if (pid_ <= 0) return;
  // The negative number reaches the whole group, including programs the child started. A stopped
  // process acts on TERM only once it is continued.
  kill(-pid_, SIGTERM);
  kill(-pid_, SIGCONT);  // one the test stopped
  if (!within(kEndMs, [this] { return waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// Returns the exit code, or -1 if the fork fails, the time runs out or a signal ends the program.
int runToEnd(const std::vector<std::string>& argv, int ms) {
  const pid_t child = fork();
  if (child == 0) {
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execWith(argv, {});
  }
  if (child < 0) return -1;
  int status = 0;
  if (!within(ms, [&] { return waitpid(child, &status, WNOHANG) == child; })) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// mkfs.fat lives in /usr/sbin, which an ordinary user's PATH may lack.
std::string makeFatProgram() {
  for (const char* path : {"/usr/sbin/mkfs.fat", "/sbin/mkfs.fat"})
    if (access(path, X_OK) == 0) return path;
  return programExists("mkfs.fat") ? "mkfs.fat" : "";
}

dev_t deviceOf(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? s.st_dev : 0;
}

}  // namespace

bool FatMount::available() {
  return programExists("fusefat") && programExists("fusermount") && !makeFatProgram().empty() &&
         access("/dev/fuse", R_OK | W_OK) == 0;
}

FatMount::FatMount(const std::string& dir) : path_(dir + "/fat") {
  const std::string image = dir + "/fat.img";
  // The image is made here too, with 2048 blocks of 1 KiB, so 2 MiB.
  if (runToEnd({makeFatProgram(), "-C", image, "2048"}, kStartMs) != 0 || mkdir(path_.c_str(), 0755) != 0)
    throw std::runtime_error("cannot make a FAT image in " + dir);
  // In the foreground, so that it is a process of ours and ends with this object.
  server_ = std::make_unique<Process>(std::vector<std::string>{"fusefat", "-f", "-o", "rw+", image, path_});
  const dev_t outside = deviceOf(dir);
  // A mount shows as a device number unlike its parent folder's; 0 means that stat failed.
  if (!within(kStartMs, [&] { return deviceOf(path_) != outside && deviceOf(path_) != 0; }))
    throw std::runtime_error("fusefat did not mount " + image);
}

// Runs before the members are destroyed, so the unmount comes while the server still lives.
FatMount::~FatMount() { runToEnd({"fusermount", "-u", path_}, kEndMs); }

XServer startXvfb(const std::string& screen, const std::vector<std::string>& options) {
  XServer server;
  // The server picks a free display and writes its number to descriptor 3, the readyFd given
  // below: "99" becomes ":99".
  std::vector<std::string> argv{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  argv.insert(argv.end(), options.begin(), options.end());
  server.processes.push_back(std::make_unique<Process>(argv, std::map<std::string, std::string>{}, 3));
  server.display = ":" + server.processes.back()->firstLine();
  return server;
}

std::unique_ptr<Process> startXephyr(const std::string& outer, const std::vector<std::string>& options,
                                     std::string& display) {
  std::vector<std::string> argv{"Xephyr", "-displayfd", "3", "-nolisten", "tcp", "-noreset"};
  argv.insert(argv.end(), options.begin(), options.end());
  auto server = std::make_unique<Process>(argv, std::map<std::string, std::string>{{"DISPLAY", outer}}, 3);
  display = ":" + server->firstLine();
  return server;
}

std::unique_ptr<Process> startWindowManager(const std::string& display) {
  auto wm = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"},
                                      std::map<std::string, std::string>{{"DISPLAY", display}});
  // openbox gets no ready pipe, so a probe window being taken over is the sign that it is up.
  if (!managesWindows(display, kStartMs)) throw std::runtime_error("openbox did not start managing windows");
  return wm;
}

}  // namespace base::testing
