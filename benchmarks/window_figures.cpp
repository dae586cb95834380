#include "benchmarks/window_figures.h"

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "benchmarks/fixtures.h"
#include "benchmarks/processes.h"
#include "benchmarks/x_display.h"

namespace bench {

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// A row of the desktop that no window of the program covers, nor the pointer in the middle.
constexpr int kProbeRow = 700;
constexpr double kTimeoutMs = 10000;
// A point of the main window's caption.
constexpr struct {
  int x, y;
} kMainCaption{300, 38};

void sleepMs(int ms) { poll(nullptr, 0, ms); }

// The probe row as the wallpaper of `shade` paints it, tiled or centred: the
// picture is the screen's size, so both place it at 0, 0.
std::vector<std::uint32_t> wallpaperRow(int shade) {
  std::vector<std::uint32_t> row;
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
  std::vector<std::uint32_t> startFrame, desktopFrame;
  std::vector<std::uint32_t> shades[2];
  int referenceShade = 0;

  // As a user starts it: the host desktop's wallpaper as the launcher chooses
  // it (the X root, on this server), unless `hostOff`.
  std::vector<std::string> windowed(const std::string& driveC, bool desktopAlone = false, bool hostOff = false) const {
    std::vector<std::string> argv{drives.launcher, "--screen", "1920x1080", "--drive", "C=" + driveC};
    if (hostOff) argv.push_back("--host-wallpaper=off");
    if (desktopAlone) argv.push_back("NONE");
    return argv;
  }

  std::vector<std::uint32_t> probe(XWindow window) { return client->pixels(window, 0, kProbeRow, kScreenWidth, 1); }

  XWindow waitForWindow(const Running& run) {
    double start = nowMs();
    while (nowMs() - start < kTimeoutMs) {
      if (!run.alive()) throw std::runtime_error("the window's process ended");
      if (XWindow w = client->windowOf(run.pid())) return w;
      sleepMs(1);
    }
    throw std::runtime_error("no window appeared");
  }

  // Polls the probe row until it is `wanted`; the milliseconds from `since`.
  double waitForRow(XWindow window, const std::vector<std::uint32_t>& wanted, double since, const std::string& what) {
    std::vector<std::uint32_t> row;
    while (nowMs() - since < kTimeoutMs) {
      row = probe(window);
      if (row == wanted) return nowMs() - since;
    }
    std::size_t differ = 0;
    for (std::size_t x = 0; x < row.size(); ++x) differ += row[x] != wanted[x];
    throw std::runtime_error(what + ": " + std::to_string(differ) + " pixels of the probed row stayed other than expected");
  }

  // The frame a window settles on, once it has had time to.
  std::vector<std::uint32_t> settledFrame(bool desktopAlone) {
    Running run(windowed(drives.start, desktopAlone));
    XWindow window = waitForWindow(run);
    sleepMs(1500);
    return probe(window);
  }

  double firstFrameMs(bool desktopAlone) {
    double start = nowMs();
    Running run(windowed(drives.start, desktopAlone));
    XWindow window = waitForWindow(run);
    return waitForRow(window, desktopAlone ? desktopFrame : startFrame, start,
                      desktopAlone ? "the desktop's first frame" : "the program's first frame");
  }

  // With `hostOff`, the X root does not take the pictures; its samples are named "off_*".
  void changes(Samples& samples, int count, bool hostOff) {
    const std::string prefix = hostOff ? "off_" : "";
    Running run(windowed(drives.changes, false, hostOff));
    XWindow window = waitForWindow(run);
    // The list's wallpaper at start-up, either of the two.
    double start = nowMs();
    int shade = -1;
    while (shade < 0 && nowMs() - start < kTimeoutMs) {
      std::vector<std::uint32_t> row = probe(window);
      shade = row == shades[0] ? 0 : row == shades[1] ? 1 : -1;
    }
    if (shade < 0) throw std::runtime_error("the window did not put up the list's wallpaper at start-up");
    sleepMs(300);
    // The keys go to the main window, as when a person has clicked its caption.
    client->focus(window);
    client->click(window, kMainCaption.x, kMainCaption.y);
    sleepMs(100);
    for (int i = 0; i < count; ++i) {
      // The list alternates A tiled and B centred.
      shade ^= 1;
      double pressed = nowMs();
      client->pressCtrlAnd('n');
      samples.add(prefix + (shade == 0 ? "window_tiled" : "window_centred"),
                  waitForRow(window, shades[shade], pressed, "the change after Ctrl+N"));
      sleepMs(50);
    }
    samples.add(prefix + "window_mb", megabytes(run.peakRssKb()));
    samples.add(prefix + "window_close", run.stop());
  }

  // Tools that set the root's background, each with the other picture than
  // the last: the milliseconds from their start until it is read back.
  void references(Samples& samples) {
    struct Tool {
      std::string name, tiled, extension;
    };
    // xwallpaper reads no .bmp: it gets the PNG file of the same picture.
    static const std::vector<Tool> tools = {
        {"feh", "--bg-tile", ".BMP"}, {"hsetroot", "-tile", ".BMP"}, {"xwallpaper", "--tile", ".PNG"}};
    for (const auto& [tool, tiled, extension] : tools) {
      referenceShade ^= 1;
      std::string picture = drives.changes + (referenceShade ? "/BENCH/WALLB" : "/BENCH/WALLA") + extension;
      std::vector<std::string> argv{tool, tiled, picture};
      if (tool == "feh") argv.insert(argv.begin() + 1, "--no-fehbg");
      double start = nowMs();
      Finished done = runChecked(argv);
      samples.add(tool + "_ms", waitForRow(client->root(), shades[referenceShade], start, tool + "'s root"));
      samples.add(tool + "_mb", megabytes(done.peakRssKb));
    }
  }
};

WindowFigures::WindowFigures(const WindowDrives& drives) : state_(std::make_unique<State>(drives)) {}

WindowFigures::~WindowFigures() = default;

void WindowFigures::prepare() {
  State& s = *state_;
  s.server = std::make_unique<XServer>(kScreenWidth, kScreenHeight, s.drives.work + "/xvfb-window.log");
  s.client = std::make_unique<XClient>(s.server->display());
  s.shades[0] = wallpaperRow(0);
  s.shades[1] = wallpaperRow(1);
  DisplayScope display(s.server->display());
  s.startFrame = s.settledFrame(false);
  s.desktopFrame = s.settledFrame(true);
}

void WindowFigures::measure(Samples& samples, int changes) {
  State& s = *state_;
  // Every process started here shows on this server.
  DisplayScope display(s.server->display());
  samples.add("first_frame", s.firstFrameMs(false));
  samples.add("first_frame_desktop", s.firstFrameMs(true));
  s.changes(samples, changes, false);
  s.changes(samples, changes, true);
  s.references(samples);
}

}  // namespace bench
