/*
 * Starts the processes the desktop tests need and reads back what they did: plain commands, forked
 * test bodies, X servers, a session bus and headless Wayland compositors. A compositor gets a
 * runtime folder of its own, is started there and is polled until its sockets appear. That
 * folder's path in a process's environment later identifies everything belonging to the
 * compositor, both for listing its programs and for killing them.
 */
#include "platform/host_desktop/tests/host_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/host_desktop/background_programs.h"

namespace host_desktop::testing {

using base::testing::execWith;

// Captures standard output only; standard error stays the caller's. A command ended by a signal
// gives status -1.
Ran run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    dup2(out[1], 1);
    execWith(argv, env);
  }
  // While the parent still held this write end, the read loop below would never see the end of the
  // output.
  close(out[1]);
  Ran ran;
  char buffer[4096];
  // Drained before waitpid: a child with more output than the pipe holds would block in write and
  // never exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) ran.output.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// The fork keeps the environment changes and whatever body does to memory out of the test process.
// Test expectations recorded in body are lost with the child, so body reports failure by throwing,
// which becomes exit status 1.
int inChild(const std::map<std::string, std::string>& env, const std::function<void()>& body) {
  // Otherwise output still buffered here would be copied into the child and written twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "in the child: %s\n", e.what());
      std::fflush(nullptr);
      _exit(1);
    }
    std::fflush(nullptr);
    // Skips the destructors and exit handlers inherited from the parent, such as those removing
    // its temporary folders, and also stdio's flush, hence the explicit one before.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The outer Xvfb has room for both Xephyr windows side by side: heads of 800x600 and 600x800 give
// a 1500x900x24 screen. Xinerama joins the two heads into one desktop.
XServer startTwoHeads(int firstW, int firstH, int secondW, int secondH) {
  const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  XServer outer = startXvfb(size(firstW + secondW + 100, std::max(firstH, secondH) + 100) + "x24");
  XServer server;
  // The result takes over the outer server too, since Xephyr draws on it and it must outlive this
  // function.
  server.processes = std::move(outer.processes);
  server.processes.push_back(base::testing::startXephyr(
      outer.display, {"-screen", size(firstW, firstH), "-screen", size(secondW, secondH), "+xinerama"},
      server.display));
  return server;
}

namespace {

unsigned long pixmapOf(Display* d, const char* name) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  unsigned long id = 0;
  // Gives 0 unless the property holds exactly one PIXMAP. Xlib returns 32-bit items as longs,
  // hence the type of the cast.
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1, False, XA_PIXMAP, &type, &format,
                         &count, &after, &data) == Success &&
      count == 1)
    id = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return id;
}

// Returns an empty surface when the drawable cannot be read.
gdi::Surface grab(Display* d, Drawable drawable, int width, int height) {
  gdi::Surface out;
  XImage* image = XGetImage(d, drawable, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return out;
  out.resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.at(x, y) = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

// Xlib's default handler ends the process; with this one a failed request simply returns null or 0
// to its caller.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

RootState readRoot(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) throw std::runtime_error("cannot open " + display);
  XErrorHandler previous = XSetErrorHandler(ignoreErrors);
  RootState state;
  const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
  state.window = grab(d, DefaultRootWindow(d), w, h);
  state.rootPmapId = pixmapOf(d, "_XROOTPMAP_ID");
  state.esetrootPmapId = pixmapOf(d, "ESETROOT_PMAP_ID");
  // The property can outlive its pixmap; the grab then fails and leaves this surface empty.
  if (state.rootPmapId) state.pixmap = grab(d, state.rootPmapId, w, h);
  XSync(d, False);
  XCloseDisplay(d);
  // The handler is process-wide, so it is put back only after closing, when late errors can no
  // longer arrive.
  XSetErrorHandler(previous);
  return state;
}

bool pixmapExists(const std::string& display, unsigned long pixmap) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) throw std::runtime_error("cannot open " + display);
  XErrorHandler previous = XSetErrorHandler(ignoreErrors);
  Window root;
  int x, y;
  unsigned w = 0, h, border, depth;
  Status found = XGetGeometry(d, pixmap, &root, &x, &y, &w, &h, &border, &depth);
  XCloseDisplay(d);
  XSetErrorHandler(previous);
  return found != 0;
}

// With --nofork the process held is the daemon itself, so a test can stop it by its pid. The
// daemon prints its address on descriptor 3.
SessionBus startSessionBus(const std::map<std::string, std::string>& env) {
  SessionBus bus;
  bus.daemon = std::make_unique<Background>(
      std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=3"}, env, 3);
  bus.address = bus.daemon->firstLine();
  return bus;
}

// Kills each other process whose environment has an entry equal to the whole of `wanted`, a
// NAME=value pair. Entries of /proc that are not numbers become 0 and are skipped.
void endProcessesWith(const std::string& wanted) {
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || pid == getpid()) continue;
    std::istringstream in(readProcessFile(std::string("/proc/") + entry->d_name + "/environ"));
    for (std::string variable; std::getline(in, variable, '\0');)
      if (variable == wanted) {
        kill(pid, SIGKILL);
        break;
      }
  }
  if (proc) closedir(proc);
}

namespace {

// The first file of `folder` whose name starts with `prefix` and has no dot; empty for none.
std::string socketIn(const std::string& folder, const std::string& prefix) {
  std::string found;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      // The dot rule passes over wayland-1.lock beside wayland-1; sway's IPC socket has dots in
      // its name and is exempt. A later match replaces an earlier one.
      if (name.starts_with(prefix) && (prefix == "sway-ipc" || name.find('.') == std::string::npos)) found = name;
    }
    closedir(dir);
  }
  return found;
}

Compositor waitForSockets(Compositor compositor, bool ipc) {
  // At most 200 rounds of 50 ms, about 10 s, before the start counts as failed.
  for (int i = 0; i < 200 && (compositor.wayland.empty() || (ipc && compositor.ipc.empty())); ++i) {
    poll(nullptr, 0, 50);
    compositor.wayland = socketIn(compositor.run, "wayland-");
    if (ipc && !socketIn(compositor.run, "sway-ipc").empty())
      compositor.ipc = compositor.run + "/" + socketIn(compositor.run, "sway-ipc");
  }
  if (compositor.wayland.empty() || (ipc && compositor.ipc.empty()))
    throw std::runtime_error("the compositor did not start");
  return compositor;
}

}  // namespace

Compositor& Compositor::operator=(Compositor&& other) noexcept {
  end();
  // Leaves the source's folder empty, so that its own end() kills nothing that now belongs here.
  run = std::exchange(other.run, {});
  wayland = std::move(other.wayland);
  ipc = std::move(other.ipc);
  config = std::move(other.config);
  process = std::move(other.process);
  return *this;
}

// Programs the compositor launched inherit its runtime folder and are killed with it. An empty
// folder means there is nothing to look for.
void Compositor::end() {
  if (!run.empty()) endProcessesWith("XDG_RUNTIME_DIR=" + run);
  process.reset();
}

Compositor startHeadlessSway(const std::string& home, const std::string& config, int outputs,
                             const Compositor* parent) {
  // As root, sway is run under uid 65534 instead, which therefore needs to pass through `home` and
  // own the runtime folder.
  const bool root = getuid() == 0;
  chmod(home.c_str(), 0755);
  Compositor sway;
  // A nested sway has its own folder, so ending it does not match the parent's processes.
  sway.run = home + (parent ? "/nested-run" : "/run");
  mkdir(sway.run.c_str(), 0700);
  if (root && chown(sway.run.c_str(), 65534, 65534) != 0) throw std::runtime_error("cannot give the runtime folder");
  sway.config = sway.run + ".config";
  std::ofstream(sway.config) << config;
  std::vector<std::string> argv{"sway", "-c", sway.config};
  if (root) argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  std::map<std::string, std::string> env{
      {"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"}, {"XDG_RUNTIME_DIR", sway.run}, {"HOME", home}};
  // The parent's socket is given as a full path because the nested sway's XDG_RUNTIME_DIR points
  // elsewhere.
  if (parent) {
    env.insert({{"WLR_BACKENDS", "wayland"},
                {"WLR_WL_OUTPUTS", std::to_string(outputs)},
                {"WAYLAND_DISPLAY", parent->run + "/" + parent->wayland}});
  } else {
    env.insert({{"WLR_BACKENDS", "headless"}, {"WLR_HEADLESS_OUTPUTS", std::to_string(outputs)}});
  }
  sway.process = std::make_unique<Background>(argv, env);
  return waitForSockets(std::move(sway), true);
}

Compositor startHeadlessWeston(const std::string& home) {
  Compositor weston;
  weston.run = home + "/weston-run";
  mkdir(weston.run.c_str(), 0700);
  weston.process = std::make_unique<Background>(
      std::vector<std::string>{"weston", "--backend=headless-backend.so", "--socket=wayland-1", "--idle-time=0",
                               "--shell=desktop-shell.so"},
      std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", weston.run}, {"HOME", home}});
  return waitForSockets(std::move(weston), false);
}

gdi::Surface captureOutput(const Compositor& compositor, const std::string& output) {
  Ran grim = run({"grim", "-o", output, "-t", "ppm", "-"},
                 {{"XDG_RUNTIME_DIR", compositor.run}, {"WAYLAND_DISPLAY", compositor.wayland}});
  // P6, width, height, 255, then the pixels
  std::istringstream in(grim.output);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  // Exactly one whitespace byte separates the header from the pixels; skipping more could swallow
  // pixel bytes.
  in.get();
  gdi::Surface out;
  if (grim.status != 0 || magic != "P6" || maximum != 255) return out;
  out.resize(width, height);
  const auto* bytes = reinterpret_cast<const unsigned char*>(grim.output.data() + in.tellg());
  // Three bytes a pixel: a 2x2 picture needs 12, and a shorter output gives an empty surface.
  if (grim.output.size() - static_cast<std::size_t>(in.tellg()) < out.pixels.size() * 3) return gdi::Surface();
  for (std::size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  return out;
}

// `program` may include leading arguments. It must be the whole command line or be followed by a
// space, so "swaybg" does not match "swaybgx".
std::vector<std::string> programsOf(const Compositor& compositor, const std::string& program) {
  std::vector<std::string> found;
  const std::string wanted = "XDG_RUNTIME_DIR=" + compositor.run;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    const std::string folder = std::string("/proc/") + entry->d_name;
    std::string line = readProcessFile(folder + "/cmdline");
    for (char& c : line)
      if (c == '\0') c = ' ';
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line != program && !line.starts_with(program + ' ')) continue;
    // The NUL put in front lets the first variable match the same NUL-delimited search as the
    // others.
    const std::string environment = '\0' + readProcessFile(folder + "/environ");
    if (environment.find('\0' + wanted + '\0') == std::string::npos) continue;
    found.push_back(line);
  }
  if (proc) closedir(proc);
  return found;
}

}  // namespace host_desktop::testing
