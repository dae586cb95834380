#include "benchmarks/window_figures.h"

#include <poll.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "benchmarks/checks/effect.h"
#include "benchmarks/fixtures.h"
#include "benchmarks/processes.h"
#include "benchmarks/x_display.h"

namespace bench {

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// A row of the desktop that no window of the program covers, nor the pointer in the middle.
constexpr int kProbeRow = 700;
constexpr double kTimeoutMs = 10000;
// A reference tool sets the root at once or not at all.
constexpr double kReferenceBoundMs = 3000;
// A point of the main window's caption.
constexpr struct { int x, y; } kMainCaption{300, 38};

void sleepMs(int ms) { poll(nullptr, 0, ms); }

// The probe row as the wallpaper of `shade` paints it, tiled or centred: the
// picture is the screen's size, so both place it at 0, 0.
Pixels wallpaperRow(int shade) {
  Pixels row;
  for (int x = 0; x < kScreenWidth; ++x) row.push_back(wallpaperPixel(x, kProbeRow, shade));
  return row;
}

double megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024; }

class DisplayScope {
 public:
  explicit DisplayScope(const std::string& display) {
    if (const char* old = std::getenv("DISPLAY")) old_ = old;
    setenv("DISPLAY", display.c_str(), 1);
  }
  ~DisplayScope() {
    if (old_.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", old_.c_str(), 1);
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;

 private:
  std::string old_;
};

}  // namespace

struct WindowFigures::State {
  explicit State(const WindowDrives& d) : drives(d) {}
  WindowDrives drives;
  std::unique_ptr<XServer> server;
  std::unique_ptr<XClient> client;
  // Seamless mode, as the launcher picks it under a window manager: a server
  // of its own with Openbox.
  std::unique_ptr<XServer> wmServer;
  std::unique_ptr<XClient> wmClient;
  std::unique_ptr<Running> openbox;
  Pixels shades[2];
  int referenceShade = 0;

  // As a user starts it: the host desktop's wallpaper as the launcher chooses
  // it (the X root, on this server), unless `hostOff`.
  std::vector<std::string> windowed(const std::string& driveC, bool desktopAlone = false, bool hostOff = false) const {
    std::vector<std::string> argv{drives.launcher, "--screen", "1920x1080", "--drive", "C=" + driveC};
    if (hostOff) argv.push_back("--host-wallpaper=off");
    if (desktopAlone) argv.push_back("NONE");
    return argv;
  }

  Pixels probe(XWindow window) { return client->pixels(window, 0, kProbeRow, kScreenWidth, 1); }

  XWindow waitForWindow(const Running& run, XClient* on = nullptr) {
    double start = nowMs();
    while (nowMs() - start < kTimeoutMs) {
      if (!run.alive()) throw std::runtime_error("the window's process ended");
      if (XWindow w = (on ? on : client.get())->windowOf(run.pid())) return w;
      sleepMs(1);
    }
    throw std::runtime_error("no window appeared");
  }

  Watch watchOf(XWindow window) {
    return {[this, window] { return probe(window); }, nowMs};
  }

  // Polls the probe row until it is `wanted`; the milliseconds from `since`.
  double waitForRow(XWindow window, const Pixels& wanted, double since, const std::string& what) {
    if (std::optional<double> ms = timeToPixels(watchOf(window), wanted, since, kTimeoutMs)) return *ms;
    throw std::runtime_error(what + ": " + std::to_string(differingPixels(probe(window), wanted)) +
                             " pixels of the probed row stayed other than expected");
  }

  // The shade of the wallpaper WIN.INI names, which the desktop shows until
  // the program has put up the start's.
  int shadeInWinIni() const {
    std::ifstream in(drives.changes + "/WINDOWS/WIN.INI");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("Wallpaper=C:\\BENCH\\WALLA")) return 0;
      if (line.starts_with("Wallpaper=C:\\BENCH\\WALLB")) return 1;
    }
    throw std::runtime_error("WIN.INI names neither of the list's wallpapers");
  }
  // The start selects the list's first entry (A) and moves on to the next (B).
  static int startShade() { return 1; }

  // From the start until the window shows the list's 1920 x 1080 wallpaper
  // that the start puts up (the desktop alone: the one WIN.INI names).
  double firstFrameMs(bool desktopAlone) {
    const int shade = desktopAlone ? shadeInWinIni() : startShade();
    double start = nowMs();
    Running run(windowed(drives.changes, desktopAlone));
    XWindow window = waitForWindow(run);
    return waitForRow(window, shades[shade], start,
                      desktopAlone ? "the desktop's first frame" : "the program's first frame");
  }

  // Ctrl+N once the pixels show `shade`: the milliseconds until they show the
  // next entry's, which `shade` becomes.
  double nextEntryMs(XClient& on, const Watch& watch, int& shade, const std::string& what) {
    if (watch.read() != shades[shade]) throw std::runtime_error(what + ": the entry before Ctrl+N is not shown");
    shade ^= 1;
    double pressed = nowMs();
    on.pressCtrlAnd('n');
    if (std::optional<double> ms = timeToPixels(watch, shades[shade], pressed, kTimeoutMs)) return *ms;
    throw std::runtime_error(what + ": " + std::to_string(differingPixels(watch.read(), shades[shade])) +
                             " pixels of the probed row stayed other than expected after Ctrl+N");
  }

  // With `hostOff`, the X root does not take the pictures; its samples are named "off_*".
  void changes(Samples& samples, int count, bool hostOff) {
    const std::string prefix = hostOff ? "off_" : "";
    int shade = startShade();
    double start = nowMs();
    Running run(windowed(drives.changes, false, hostOff));
    XWindow window = waitForWindow(run);
    waitForRow(window, shades[shade], start, "the list's wallpaper at start-up");
    sleepMs(300);
    // The keys go to the main window, as when a person has clicked its caption.
    client->focus(window);
    client->click(window, kMainCaption.x, kMainCaption.y);
    sleepMs(100);
    for (int i = 0; i < count; ++i) {
      // The list alternates A tiled and B centred.
      double ms = nextEntryMs(*client, watchOf(window), shade, "the window");
      samples.add(prefix + (shade == 0 ? "window_tiled" : "window_centred"), ms);
      sleepMs(50);
    }
    samples.add(prefix + "window_mb", megabytes(run.peakRssKb()));
    samples.add(prefix + "window_close", run.stop());
  }

  // The peak memory with the 4096 x 4096 wallpaper put up at the start,
  // centred: once the window shows its middle.
  void largeWallpaperMemory(Samples& samples) {
    Pixels row;
    constexpr int left = (kLargeWallpaperSide - kScreenWidth) / 2, top = (kLargeWallpaperSide - kScreenHeight) / 2;
    for (int x = 0; x < kScreenWidth; ++x) row.push_back(largeWallpaperPixel(left + x, top + kProbeRow));
    double start = nowMs();
    Running run(windowed(drives.large));
    XWindow window = waitForWindow(run);
    waitForRow(window, row, start, "the 4096 x 4096 wallpaper at start-up");
    sleepMs(300);
    samples.add("window_large_mb", megabytes(run.peakRssKb()));
    run.stop();
  }

  void startOpenbox() {
    wmServer = std::make_unique<XServer>(kScreenWidth, kScreenHeight, drives.work + "/xvfb-seamless.log");
    wmClient = std::make_unique<XClient>(wmServer->display());
    DisplayScope display(wmServer->display());
    openbox = std::make_unique<Running>(std::vector<std::string>{"openbox", "--sm-disable"});
    double start = nowMs();
    while (!wmClient->hasWindowManager()) {
      if (nowMs() - start > kTimeoutMs || !openbox->alive()) throw std::runtime_error("Openbox did not start");
      sleepMs(10);
    }
  }

  // Seamless mode as a user starts it (no options): the start until the main
  // window is up and the root shows the list's wallpaper, then Ctrl+N until
  // the root, the wallpaper the user sees, shows the next one.
  void seamless(Samples& samples, int count) {
    DisplayScope display(wmServer->display());
    wmClient->clearRoot();
    const XWindow root = wmClient->root();
    Watch rootWatch{[&] { return wmClient->pixels(root, 0, kProbeRow, kScreenWidth, 1); }, nowMs};
    int shade = startShade();
    double start = nowMs();
    Running run({drives.launcher, "--drive", "C=" + drives.changes});
    waitForWindow(run, wmClient.get());
    std::optional<double> first = timeToPixels(rootWatch, shades[shade], start, kTimeoutMs);
    if (!first) throw std::runtime_error("seamless: the root did not show the list's wallpaper at start-up");
    samples.add("seamless_first_window", *first);
    sleepMs(300);
    // The main window's caption, where it is on the screen: clicked, it has the focus.
    wmClient->click(root, kMainCaption.x, kMainCaption.y);
    sleepMs(100);
    for (int i = 0; i < count; ++i) {
      samples.add("seamless_key", nextEntryMs(*wmClient, rootWatch, shade, "seamless, the root"));
      sleepMs(50);
    }
    samples.add("seamless_mb", megabytes(run.peakRssKb()));
  }

  // Tools that set the root's background, each with the picture the root
  // does not show yet: the milliseconds from their start until it is read
  // back. A round whose pixels did not come is no sample.
  void references() {
    struct Tool {
      std::string name, tiled, extension;
    };
    // xwallpaper reads no .bmp: it gets the PNG file of the same picture.
    static const std::vector<Tool> tools = {
        {"feh", "--bg-tile", ".BMP"}, {"hsetroot", "-tile", ".BMP"}, {"xwallpaper", "--tile", ".PNG"}};
    for (const auto& [tool, tiled, extension] : tools) {
      const int shade = probe(client->root()) == shades[0] ? 1 : 0;
      std::string picture = drives.changes + (shade ? "/BENCH/WALLB" : "/BENCH/WALLA") + extension;
      std::vector<std::string> argv{tool, tiled, picture};
      if (tool == "feh") argv.insert(argv.begin() + 1, "--no-fehbg");
      double start = nowMs();
      Running run(argv);
      std::optional<double> ms = timeToPixels(watchOf(client->root()), shades[shade], start, kReferenceBoundMs);
      Finished done = run.wait(kTimeoutMs);
      if (done.exitCode != 0) ms.reset();
      referenceOf(tool).round(ms);
      memory[tool].push_back(megabytes(done.peakRssKb));
    }
  }

  Reference& referenceOf(const std::string& tool) { return tools.try_emplace(tool, tool).first->second; }

  std::map<std::string, Reference> tools;
  std::map<std::string, std::vector<double>> memory;
};

WindowFigures::WindowFigures(const WindowDrives& drives) : state_(std::make_unique<State>(drives)) {}

WindowFigures::~WindowFigures() = default;

void WindowFigures::prepare() {
  State& s = *state_;
  s.server = std::make_unique<XServer>(kScreenWidth, kScreenHeight, s.drives.work + "/xvfb-window.log");
  s.client = std::make_unique<XClient>(s.server->display());
  s.shades[0] = wallpaperRow(0);
  s.shades[1] = wallpaperRow(1);
  s.startOpenbox();
}

void WindowFigures::measure(Samples& samples, int changes) {
  State& s = *state_;
  for (const char* name : {"first_frame", "first_frame_desktop", "window_mb", "window_close", "off_window_mb",
                           "off_window_close", "window_large_mb"})
    samples.expect(name, 1);
  for (const char* name : {"window_tiled", "window_centred", "off_window_tiled", "off_window_centred"})
    samples.expect(name, changes / 2);
  for (const char* name : {"seamless_first_window", "seamless_mb"}) samples.expect(name, 1);
  samples.expect("seamless_key", changes);
  // Every process started here shows on this server.
  DisplayScope display(s.server->display());
  samples.add("first_frame", s.firstFrameMs(false));
  samples.add("first_frame_desktop", s.firstFrameMs(true));
  s.changes(samples, changes, false);
  s.changes(samples, changes, true);
  s.largeWallpaperMemory(samples);
  s.seamless(samples, changes);
  s.references();
}

std::vector<std::string> WindowFigures::settleReferences(Samples& samples) const {
  std::vector<std::string> dropped;
  for (const auto& [name, tool] : state_->tools) {
    if (!tool.dropped().empty()) {
      dropped.push_back(tool.dropped());
      continue;
    }
    for (double ms : tool.counted()) samples.add(name + "_ms", ms);
    for (double mb : state_->memory.at(name)) samples.add(name + "_mb", mb);
  }
  return dropped;
}

}  // namespace bench
