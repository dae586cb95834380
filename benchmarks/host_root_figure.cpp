/*
 * Times how long a wallpaper change takes to show on the X root window, compares that with feh and
 * hsetroot, and checks that many more changes leave pixmaps and memory flat. runHostRootFigure
 * writes two pictures, starts its own Xvfb, points DISPLAY at it and starts this program again;
 * measureHostRoot prints the samples that the parent collects by name. Both sides judge a change
 * by one probed root pixel, compared with wallpaperPixel.
 */
#include "benchmarks/host_root_figure.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include "benchmarks/checks/effect.h"
#include "benchmarks/fixtures.h"
#include "benchmarks/measure.h"
#include "benchmarks/processes.h"
#include "benchmarks/x_display.h"
#include "platform/boot/host_wallpaper.h"
#include "platform/boot/system_setup.h"
#include "platform/kernel/profile.h"
#include "platform/robot/robot.h"
#include "platform/user/desktop/desktop.h"

// After the system's headers: X's macros (None among them) would rename their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

namespace bench {

namespace {

// This array and the next are indexed by the same shade and must stay in step: here the path the
// system is given, there the same file below the host folder of drive C.
constexpr const char* kPictures[] = {"C:\\ROOT\\WALLA.BMP", "C:\\ROOT\\WALLB.BMP"};
constexpr const char* kPictureFiles[] = {"/ROOT/WALLA.BMP", "/ROOT/WALLB.BMP"};
constexpr int kProbeX = 1234, kProbeY = 567;

void check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Xvfb of the figure's size on a free display, kept as a session's server is
// when its last client leaves.
class Server {
 public:
  // Xvfb picks a free display itself and writes its number to descriptor 3, the one named after
  // -displayfd. The parent reads up to the line feed, so "99" becomes ":99".
  Server() {
    int fds[2];
    check(pipe(fds) == 0, "no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      dup2(fds[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      // Reached only when execlp fails; _exit leaves the parent's copied stdio buffers and exit
      // handlers untouched.
      _exit(127);
    }
    // With the parent's write end closed, a child that dies ends the read at once, and the empty
    // number is then reported as a failed start.
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    check(!number.empty(), "Xvfb 1920x1080 did not start");
    display_ = ":" + number;
  }
  ~Server() {
    // Waiting after the signal reaps the child, so the server is gone when the destructor returns.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The server's pixmaps, summed over every client (X-Resource).
long serverPixmaps(Display* d) {
  int count = 0;
  XResClient* clients = nullptr;
  check(XResQueryClients(d, &count, &clients), "the server has no X-Resource extension");
  const Atom pixmap = XInternAtom(d, "PIXMAP", False);
  long pixmaps = 0;
  for (int i = 0; i < count; ++i) {
    int kinds = 0;
    XResType* types = nullptr;
    // A client may leave between the two queries; it is then skipped rather than failing the
    // count.
    if (!XResQueryClientResources(d, clients[i].resource_base, &kinds, &types)) continue;
    for (int k = 0; k < kinds; ++k)
      if (types[k].resource_type == pixmap) pixmaps += types[k].count;
    XFree(types);
  }
  XFree(clients);
  return pixmaps;
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  // The line's number is in kB; stol skips the blanks before it and stops at the unit.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return 0;
}

std::uint32_t rootPixel(Display* d) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), kProbeX, kProbeY, 1, 1, AllPlanes, ZPixmap);
  check(image, "cannot read the root");
  // The mask keeps the 24 colour bits, the form wallpaperPixel returns.
  std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

// One change, from the system's call to the root showing the new picture.
double change(Display* d, int shade) {
  std::string path = kPictures[shade];
  double start = nowMs();
  check(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path.data(), 0), "the wallpaper was not set");
  // The desktop is painted, and the root set, before the system would wait for input.
  robot::runUntilIdle();
  // The caller alternates the shades, so a root still showing the previous picture fails here
  // instead of giving a short time.
  check(rootPixel(d) == wallpaperPixel(kProbeX % kWallpaperWidth, kProbeY % kWallpaperHeight, shade),
        "the root does not show the new wallpaper");
  return nowMs() - start;
}

// One round of a tool that sets the root: from its start to the probed pixel
// showing the picture the root did not show before; nothing if it never does.
std::optional<double> referenceRound(XClient& client, const std::string& driveC, std::vector<std::string> argv) {
  auto wanted = [](int shade) {
    return Pixels{wallpaperPixel(kProbeX % kWallpaperWidth, kProbeY % kWallpaperHeight, shade)};
  };
  // Takes the picture the root does not show: 1 if it shows 0, and 0 for any other colour. Without
  // this the wanted pixel could be there before the tool has done anything.
  const int shade = Pixels{client.pixel(client.root(), kProbeX, kProbeY)} == wanted(0) ? 1 : 0;
  argv.push_back(driveC + kPictureFiles[shade]);
  // Read before the process starts, so the tool's launch counts in its time.
  const double start = nowMs();
  Running run(argv);
  std::optional<double> ms = timeToPixels(
      {[&] { return Pixels{client.pixel(client.root(), kProbeX, kProbeY)}; }, nowMs}, wanted(shade), start, 3000);
  // A tool that exits with an error loses the round even if the pixel was seen.
  if (run.wait(10000).exitCode != 0) return std::nullopt;
  return ms;
}

}  // namespace

// The sample names printed here must match those runHostRootFigure asks for. The desktop is set up
// headless, yet its bridge is connected to the real X server that DISPLAY names.
int measureHostRoot(const std::string& driveC, int rounds, int changes) {
  boot::Options options;
  options.headless = true;
  // The screen of the root's size: the desktop keeps, and gives the host, the part of the picture it shows.
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  std::vector<std::string> warnings;
  auto bridge = boot::connectHostDesktop("x11");
  check(boot::setUpSystem(options, {{'C', driveC, "bench"}}, warnings).empty(), "the system did not start");
  WriteProfileString("Desktop", "TileWallpaper", "1");
  Display* d = XOpenDisplay(nullptr);
  check(d, "no X server for the root figure");
  for (int i = 0; i < rounds; ++i) printSample("host_root_ms", change(d, i % 2));
  // The baseline is taken after the timed rounds, so what the first changes set up once does not
  // count as growth.
  const long pixmapsBefore = serverPixmaps(d), rssBefore = residentKb();
  // The times are dropped, but each change still checks the root's pixel.
  for (int i = 0; i < changes; ++i) change(d, i % 2);
  check(!bridge->resting(), "the bridge failed");
  printSample("host_root_pixmaps_before", static_cast<double>(pixmapsBefore));
  printSample("host_root_pixmaps_after", static_cast<double>(serverPixmaps(d)));
  printSample("host_root_rss_before", static_cast<double>(rssBefore));
  printSample("host_root_rss_after", static_cast<double>(residentKb()));
  XCloseDisplay(d);
  return 0;
}

int runHostRootFigure(const RunSettings& s) {
  const std::string driveC = s.work + "/root";
  // The table's text says 1,000 in words of its own, so change both together.
  constexpr int kChanges = 1000;
  Samples samples;
  std::map<std::string, Reference> references;
  std::string error;
  try {
    for (int shade = 0; shade < 2; ++shade) writeWallpaper(driveC + kPictureFiles[shade], shade);
    Server server;
    const char* outer = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = outer ? outer : "";
    // The program started below and both tools inherit this, so they all draw on the figure's own
    // server.
    setenv("DISPLAY", server.display().c_str(), 1);
    try {
      samples.addPrinted(
          runChecked({s.self, "host-root", driveC, std::to_string(s.runs * 3), std::to_string(kChanges)}).output);
      XClient client(server.display());
      // The tools take turns within each round, so a slow spell of the machine falls on both.
      for (int r = 0; r < s.runs * 3; ++r) {
        for (const auto& [tool, argv] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"feh", {"feh", "--no-fehbg", "--bg-tile"}}, {"hsetroot", {"hsetroot", "-tile"}}}) {
          // try_emplace makes a tool's Reference in its first round and finds the same one
          // afterwards, so its rounds add up.
          references.try_emplace(tool, tool).first->second.round(referenceRound(client, driveC, argv));
        }
      }
    } catch (...) {
      // The outer handler only keeps the message, so DISPLAY has to be restored before the
      // exception goes on.
      setenv("DISPLAY", saved.c_str(), 1);
      throw;
    }
    setenv("DISPLAY", saved.c_str(), 1);
  } catch (const std::exception& e) {
    error = e.what();
  }
  const char* figure = "7 the X root, 1920x1080 tiled, own Xvfb";
  if (!error.empty()) {
    std::printf("%-46s %12s   %s\n", figure, "not measured", error.c_str());
    return 1;
  }
  const double ms = samples.medianOf("host_root_ms");
  // The faster of the tools whose pixels were seen in every round.
  std::string faster;
  double fasterMs = 0;
  for (const auto& [name, tool] : references) {
    if (!tool.dropped().empty()) continue;
    double toolMs = median(tool.counted());
    // The empty name lets the first tool in, as no time would be below the initial 0. On a tie the
    // earlier name stays.
    if (faster.empty() || toolMs < fasterMs) faster = name, fasterMs = toolMs;
  }
  if (faster.empty()) {
    std::printf("%-46s %12s   %s\n", figure, "not measured", "no reference tool was seen setting the root");
    return 1;
  }
  // The tool's name becomes part of the format string, so it must hold no percent sign. With 4 ms
  // against 25 ms the ratio is 0.160x and the answer yes; a NO is only printed and does not change
  // the return value.
  std::printf("%-46s %12s   %-38s %12s   %s: %s\n", figure, fmt("%.2f ms", ms).c_str(),
              fmt((faster + " %.1f ms").c_str(), fasterMs).c_str(), fmt("%.3fx", ms / fasterMs).c_str(),
              "<= 0.2x the faster tool", ms / fasterMs <= 0.2 ? "yes" : "NO");
  for (const auto& [name, tool] : references)
    if (!tool.dropped().empty()) std::printf("    %s\n", tool.dropped().c_str());
    else if (name != faster)
      std::printf("%-46s %12s   %-38s %12s\n", "", "", fmt((name + " %.1f ms").c_str(), median(tool.counted())).c_str(),
                  fmt("%.3fx", ms / median(tool.counted())).c_str());
  const double pixmapsBefore = samples.medianOf("host_root_pixmaps_before"),
               pixmapsAfter = samples.medianOf("host_root_pixmaps_after");
  // From kB to MB, the unit of the limit below.
  const double rssBefore = samples.medianOf("host_root_rss_before") / 1024,
               rssAfter = samples.medianOf("host_root_rss_after") / 1024;
  std::printf("%-46s %12s   %-38s %12s   %s: %s\n", "    1,000 more changes: the server's pixmaps",
              fmt("%.0f", pixmapsAfter).c_str(), fmt("before them %.0f", pixmapsBefore).c_str(),
              fmt("%+.0f", pixmapsAfter - pixmapsBefore).c_str(), "flat", pixmapsAfter <= pixmapsBefore ? "yes" : "NO");
  // Growth from 50.0 to 50.9 MB still counts as flat, to 51.0 MB does not; the pixmaps above may
  // not grow by even one.
  std::printf("%-46s %12s   %-38s %12s   %s: %s\n", "    1,000 more changes: Tessivo's resident memory",
              fmt("%.1f MB", rssAfter).c_str(), fmt("before them %.1f MB", rssBefore).c_str(),
              fmt("%+.1f MB", rssAfter - rssBefore).c_str(), "flat (< +1 MB)", rssAfter - rssBefore < 1 ? "yes" : "NO");
  return 0;
}

}  // namespace bench
