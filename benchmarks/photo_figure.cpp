/*
 * Times photo changes in the program's own window and on the root through three wallpaper tools,
 * with one X server for both. prepare writes the JPEGs, lets a headless run create the settings,
 * starts the server and decodes one probe row of each photo. measure points DISPLAY at that server
 * and, for each photo, drives the window first and the tools second; both are judged by reading
 * the probe row back until it matches the decoded one. runPhotoFigure collects the rounds in one
 * Samples object and prints medians against the targets.
 */
#include "benchmarks/photo_figure.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "benchmarks/fixtures.h"
#include "benchmarks/measure.h"
#include "benchmarks/processes.h"
#include "benchmarks/x_display.h"
#include "platform/gdi/pictures/picture_decoder.h"

namespace bench {

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// A row of the desktop that no window of the program covers.
constexpr int kProbeRow = 900;
constexpr double kTimeoutMs = 20000;
// A tool whose picture is not on the root by then has set nothing.
constexpr double kReferenceTimeoutMs = 5000;
// A point of the main window's caption, where the settings of a first start place it.
constexpr int kCaptionX = 300, kCaptionY = 38;

struct Photo {
  const char* name;  // the figure's
  int width, height;
  const char* files[2];  // below drive C:, two of them to change between
  // Highest median for a change in the window that still passes.
  double targetMs;
};
const Photo kPhotos[] = {
    {"12 MP", 4000, 3000, {"BENCH/PHOTO12A.JPG", "BENCH/PHOTO12B.JPG"}, 40},
    {"48 MP", 8000, 6000, {"BENCH/PHOTO48A.JPG", "BENCH/PHOTO48B.JPG"}, 120},
};
constexpr double kMemoryTargetMb = 45;

void sleepMs(int ms) { poll(nullptr, 0, ms); }

// As a camera's: a gradient under sensor noise, at a camera's quality.
void makePhoto(const std::string& path, int width, int height, int which) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Two different gradients keep the probe rows of a pair apart. Before noise, at row 1860 of
  // 3000, red is about 157 in photo 0 and 93 in photo 1, far more than the 12 levels that close
  // allows.
  const char* gradient = which ? "gradient:#c08040-#204070" : "gradient:#305090-#e0c060";
  runChecked({"convert", "-size", std::to_string(width) + "x" + std::to_string(height), gradient, "-attenuate", "0.3",
              "+noise", "Gaussian", "-quality", "90", path});
}

// The probe row of the photo centred on the screen, decoded as the desktop decodes it.
std::vector<std::uint32_t> centredRow(const std::string& path) {
  gdi::Surface part;
  // Receives the photo's full size and asks for one row of it. For 4000 x 3000 that is x = 1040
  // and y = 960 + 900 = 1860, 1920 pixels wide.
  auto centre = [](int width, int height) {
    return gdi::PictureRequest{{(width - kScreenWidth) / 2, (height - kScreenHeight) / 2 + kProbeRow, kScreenWidth, 1}};
  };
  if (gdi::readPicture(path, centre, part) != gdi::ImageError::None) throw std::runtime_error("cannot decode " + path);
  return part.pixels;
}

// Most of the row within a few levels of the wanted one: another decoder's
// rounding, not another picture.
bool close(const std::vector<std::uint32_t>& row, const std::vector<std::uint32_t>& wanted) {
  if (row.size() != wanted.size()) return false;
  std::size_t near = 0;
  for (std::size_t x = 0; x < row.size(); ++x) {
    bool ok = true;
    // Shifts 0, 8 and 16 compare the three colour bytes; the top byte of a pixel is left out.
    for (int shift = 0; shift < 24; shift += 8)
      ok = ok &&
           std::abs(static_cast<int>((row[x] >> shift) & 0xFF) - static_cast<int>((wanted[x] >> shift) & 0xFF)) <= 12;
    near += ok;
  }
  // For a row of 1920 pixels, 1824 must be near, so up to 96 may differ by more.
  return near >= row.size() * 95 / 100;
}

// prepare must have run before measure, which uses the server, the client and the decoded rows
// without checking for them.
class PhotoFigure {
 public:
  explicit PhotoFigure(const RunSettings& s) : s_(s), drive_(s.work + "/photos") {}

  void prepare() {
    for (const Photo& p : kPhotos)
      for (int i = 0; i < 2; ++i) makePhoto(drive_ + "/" + p.files[i], p.width, p.height, i);
    // The first start writes the settings; then each list opens at start-up.
    runChecked({s_.launcher, "--headless", "--screen", "640x480", "--drive", "C=" + drive_, "--script", idle()});
    // The server comes up before the client, which connects to the display name that the server
    // reports.
    server_ = std::make_unique<XServer>(kScreenWidth, kScreenHeight, s_.work + "/xvfb-photos.log");
    client_ = std::make_unique<XClient>(server_->display());
    for (const Photo& p : kPhotos) {
      // One line for each photo follows the header, with a DOS path and CR LF, such as
      // 0,C:\BENCH\PHOTO12A.JPG.
      std::string list = "TESSIVOW,0\r\n";
      for (const char* file : p.files) list += std::string("0,C:\\") + dos(file) + "\r\n";
      writeFile(drive_ + "/BENCH/" + listName(p), list);
      for (int i = 0; i < 2; ++i) rows_[&p - kPhotos][i] = centredRow(drive_ + "/" + p.files[i]);
    }
  }

  void measure(Samples& samples, int changes) {
    const char* outer = std::getenv("DISPLAY");
    const std::string saved = outer ? outer : "";
    // The launcher and the tools get no display argument; they inherit this environment when they
    // are spawned. The old value is put back on the way out, also when a step throws.
    setenv("DISPLAY", server_->display().c_str(), 1);
    try {
      for (const Photo& p : kPhotos) {
        // The program has been stopped and waited for when this returns, so it takes no processor
        // time from the tools.
        window(samples, p, changes);
        references(samples, p);
      }
    } catch (...) {
      setenv("DISPLAY", saved.c_str(), 1);
      throw;
    }
    setenv("DISPLAY", saved.c_str(), 1);
  }

 private:
  static std::string dos(std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  static std::string listName(const Photo& p) { return std::string("PHOTO") + (p.width > 4000 ? "48" : "12") + ".GLT"; }
  std::string idle() const {
    const std::string script = s_.work + "/photos-idle.txt";
    writeFile(script, "idle\n");
    return script;
  }
  // The index is p's distance from the start of kPhotos, so p must be a reference into that array;
  // a copy of a Photo would give a meaningless index.
  const std::vector<std::uint32_t>& row(const Photo& p, int i) const { return rows_[&p - kPhotos][i]; }
  std::vector<std::uint32_t> probe(XWindow w) { return client_->pixels(w, 0, kProbeRow, kScreenWidth, 1); }

  // Probes without a pause, so the result is as fine as one read from the server. The time is
  // taken after the matching read and counts from `since`. The window must match to the bit,
  // having the same decoder as the wanted row; `exact` false allows the tolerance of close.
  double waitFor(XWindow w, const std::vector<std::uint32_t>& wanted, bool exact, double since,
                 const std::string& what) {
    while (nowMs() - since < kTimeoutMs) {
      std::vector<std::uint32_t> r = probe(w);
      if (exact ? r == wanted : close(r, wanted)) return nowMs() - since;
    }
    throw std::runtime_error(what + ": the probed row never showed the photo");
  }

  // Ctrl+N between the list's two photos, each timed to its pixels on the server.
  void window(Samples& samples, const Photo& p, int changes) {
    // The settings are changed before the program starts, so that it opens this photo's list; the
    // previous run has ended by then.
    const std::string settings = drive_ + "/WINDOWS/TESSIVOW.INI";
    setSettingsKey(settings, "EnvWinStartGroupList", "-1");
    setSettingsKey(settings, "EnvWinGroupListNameField", "C:\\BENCH\\" + listName(p));
    setSettingsKey(settings, "EnvWPChangeStart", "-1");
    Running run({s_.launcher, "--screen", "1920x1080", "--drive", "C=" + drive_});
    XWindow w = 0;
    for (double start = nowMs(); !w && nowMs() - start < kTimeoutMs; sleepMs(5)) w = client_->windowOf(run.pid());
    if (!w) throw std::runtime_error("no window appeared");
    // Index of the photo now on the window, -1 while the row matches neither. Either photo is
    // accepted as the first.
    int shown = -1;
    for (double start = nowMs(); shown < 0 && nowMs() - start < kTimeoutMs;) {
      std::vector<std::uint32_t> r = probe(w);
      shown = r == row(p, 0) ? 0 : r == row(p, 1) ? 1 : -1;
    }
    if (shown < 0)
      throw std::runtime_error(std::string(p.name) + ": the window did not show the list's photo at start-up");
    // Lets the start-up settle, so that its remaining work is not counted in the first change.
    sleepMs(300);
    client_->focus(w);
    client_->click(w, kCaptionX, kCaptionY);
    sleepMs(100);
    for (int i = 0; i < changes; ++i) {
      // With two photos in the list, each Ctrl+N should bring the other one. From photo 0, four
      // changes wait for 1, 0, 1, 0.
      shown ^= 1;
      // Taken before the key is sent, so the sample includes its delivery to the program.
      const double pressed = nowMs();
      client_->pressCtrlAnd('n');
      samples.add(std::string(p.name) + " window", waitFor(w, row(p, shown), true, pressed, "the change after Ctrl+N"));
      sleepMs(50);
    }
    // Must be read before stop: the figure comes from the live process's /proc entry. It covers
    // the start as well as the changes.
    samples.add(std::string(p.name) + " window_mb", static_cast<double>(run.peakRssKb()) / 1024);
    run.stop();
  }

  // Each tool centres the other photo than the root shows; it counts only
  // once the root's pixels show that photo.
  void references(Samples& samples, const Photo& p) {
    const std::vector<std::string> tools[] = {
        {"xwallpaper", "--center"}, {"hsetroot", "-center"}, {"feh", "--no-fehbg", "--bg-center"}};
    for (const std::vector<std::string>& tool : tools) {
      for (int round = 0; round < 2; ++round) {
        // Asking for the photo that is not there keeps an old picture from counting as success. A
        // root that shows neither gets photo 0, and the next run then asks for photo 1.
        const int other = close(probe(client_->root()), row(p, 0)) ? 1 : 0;
        std::vector<std::string> argv = tool;
        argv.push_back(drive_ + "/" + p.files[other]);
        const double start = nowMs();
        const Finished done = runToEnd(argv);
        // Probing begins after the tool has ended, so its whole run is in the time. A failed tool,
        // or a root that does not match in time, leaves -1, and the sample goes under a name such
        // as "12 MP feh_unchanged", which counted looks for.
        double ms = -1;
        while (done.exitCode == 0 && ms < 0 && nowMs() - start < kReferenceTimeoutMs)
          if (close(probe(client_->root()), row(p, other))) ms = nowMs() - start;
        samples.add(std::string(p.name) + " " + tool.front() + (ms < 0 ? "_unchanged" : ""), ms);
      }
    }
  }

  // A reference, so the caller's settings must outlive this object.
  const RunSettings& s_;
  std::string drive_;
  std::unique_ptr<XServer> server_;
  // Declared after the server so that it is destroyed first, while the server is still there.
  std::unique_ptr<XClient> client_;
  std::vector<std::uint32_t> rows_[2][2];
};

// Turns the runtime_error that of() may throw into a count of 0, so a tool can be asked about
// under both of its names.
std::size_t count(const Samples& samples, const std::string& name) {
  try {
    return samples.of(name).size();
  } catch (const std::runtime_error&) {
    return 0;
  }
}

// A tool counts where every run of it changed the root.
bool counted(const Samples& samples, const std::string& name) {
  return count(samples, name) > 0 && count(samples, name + "_unchanged") == 0;
}

}  // namespace

int runPhotoFigure(const RunSettings& settings) {
  Samples samples;
  std::string error;
  try {
    PhotoFigure figure(settings);
    figure.prepare();
    // Each round starts the program anew for each photo and adds four window samples and two for
    // each tool.
    for (int r = 0; r < settings.runs; ++r) figure.measure(samples, 4);
  } catch (const std::exception& e) {
    error = e.what();
  }
  const char* title = "11 photos centred, real window 1920x1080";
  // One failed step drops the whole figure, including samples already taken.
  if (!error.empty()) {
    std::printf("%-46s %12s   %s\n", title, "not measured", error.c_str());
    return 1;
  }
  std::printf("%s\n", title);
  bool ok = true;
  for (const Photo& p : kPhotos) {
    const std::string name = p.name;
    const double ms = samples.medianOf(name + " window");
    std::string line = fmt("%.1f ms", ms);
    bool holds = ms <= p.targetMs;
    std::string references;
    for (const char* tool : {"xwallpaper", "hsetroot", "feh"}) {
      // Without xwallpaper or hsetroot the comparison cannot be made, so the row fails; feh may be
      // missing without effect.
      if (!counted(samples, name + " " + tool)) {
        references += std::string("  ") + tool + ": root unchanged, dropped";
        if (std::string(tool) != "feh") holds = false;
        continue;
      }
      const double theirs = samples.medianOf(name + " " + tool);
      references += fmt(std::string("  ").append(tool).append(" %.1f ms").c_str(), theirs) +
                    fmt(" (%.1fx)", theirs / ms);
      // The ratio is required of the 12 MP photo alone. At a window median of 30 ms, xwallpaper
      // and hsetroot must each take at least 90 ms.
      if (std::string(tool) != "feh" && name == "12 MP") holds = holds && theirs >= 3 * ms;
    }
    std::printf("    %-42s %12s   %s\n",
                (name + " JPEG " + std::to_string(p.width) + "x" + std::to_string(p.height)).c_str(), line.c_str(),
                references.c_str());
    std::printf("    %-42s %12s   %s: %s\n", "", "",
                name == "12 MP" ? "<= 40 ms, >= 3x xwallpaper and hsetroot" : "<= 120 ms", holds ? "yes" : "NO");
    ok = ok && holds;
  }
  const double mb = samples.medianOf("48 MP window_mb");
  std::printf("    %-42s %12s   <= %.0f MB: %s\n", "peak memory with the 48 MP photo", fmt("%.1f MB", mb).c_str(),
              kMemoryTargetMb, mb <= kMemoryTargetMb ? "yes" : "NO");
  return 0;
}

}  // namespace bench
