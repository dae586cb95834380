#include "benchmarks/figures.h"

#include <poll.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "benchmarks/fixtures.h"
#include "benchmarks/host_root_figure.h"
#include "benchmarks/measure.h"
#include "benchmarks/processes.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void sleepMs(int ms) { poll(nullptr, 0, ms); }

double megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024; }

class Figures {
 public:
  explicit Figures(const RunSettings& s)
      : s_(s),
        app_(s.work + "/app"),
        listed_(s.work + "/files"),
        start_(s.work + "/start"),
        memory_(s.work + "/memory"),
        hooks_(s.work + "/hooks"),
        idleScript_(s.work + "/idle.txt"),
        pauseScript_(s.work + "/pause.txt"),
        startScript_(s.work + "/start.txt") {}

  void prepare() {
    writeFile(idleScript_, "idle\n");
    writeFile(pauseScript_, "idle\npause 15000\n");
    // The window tree, written once the main window is idle, is the first output.
    writeFile(startScript_, "idle\ndump /dev/stdout\n");
    fs::create_directories(start_);
    fs::create_directories(hooks_);
    // The pictures are made by another process: a child starts with the peak
    // memory of the process that starts it, and this one starts them all.
    runChecked({s_.self, "fixtures", app_, listed_, memory_});
    // The first start writes the settings file; the measured ones find it.
    attempt("start-up", [&] { runChecked(launcher(start_)); });
    attempt("memory", [&] {
      runChecked(launcher(memory_));
      std::string settings = memory_ + "/WINDOWS/TESSIVOW.INI";
      setSettingsKey(settings, "EnvWinStartGroupList", "-1");
      setSettingsKey(settings, "EnvWinGroupListNameField", "C:\\BENCH\\LIST100.GLT");
      setSettingsKey(settings, "EnvWPChangeStart", "-1");
    });
  }

  void measureInsideTheProgram() {
    for (int r = 0; r < s_.runs; ++r) {
      attempt("the program's own figures", [&] {
        samples_.addPrinted(runChecked({s_.self, "app-figures", app_, listed_, "3"}).output);
      });
      attempt("ls -f | sort", [&] {
        for (int i = 0; i < 3; ++i) samples_.add("ls_sort", sortedListingMs(listed_));
      });
      if (s_.withDisplay) {
        attempt("feh", [&] {
          const char* wallpaper = r % 2 ? "/BENCH/WALLB.BMP" : "/BENCH/WALLA.BMP";
          Finished feh = runChecked({"feh", "--no-fehbg", "--bg-tile", app_ + wallpaper});
          samples_.add("feh_ms", feh.wallMs);
          samples_.add("feh_mb", megabytes(feh.peakRssKb));
        });
      }
    }
    for (int r = 0; r < 3; ++r)
      attempt("the subclass hook", [&] {
        samples_.addPrinted(runChecked({s_.self, "subclass", hooks_, "15"}).output);
      });
  }

  void measureStartUpAndMemory() {
    for (int r = 0; r < s_.runs; ++r) {
      attempt("start-up", [&] {
        samples_.add("start_program", runChecked(launcher(start_, startScript_)).firstOutputMs);
        samples_.add("start_desktop", runChecked(desktopAlone(launcher(start_, startScript_))).firstOutputMs);
      });
      attempt("memory", [&] {
        std::string winIni = memory_ + "/WINDOWS/WIN.INI";
        setSettingsKey(winIni, "Wallpaper", "(なし)");
        Finished run = runChecked(launcher(memory_));
        if (readText(winIni).find("Wallpaper=C:\\BENCH\\WALLA.BMP") == std::string::npos)
          throw std::runtime_error("the program did not put up the list's wallpaper at start-up");
        samples_.add("memory_mb", megabytes(run.peakRssKb));
        samples_.add("floor_mb", megabytes(runChecked({"true"}).peakRssKb));
      });
    }
  }

  // The program and the desktop alone, side by side over the same ten seconds.
  void measureIdle() {
    for (int r = 0; r < 3; ++r) {
      attempt("idle", [&] {
        std::vector<std::pair<std::string, std::unique_ptr<Running>>> runs;
        auto start = [&](const std::string& name, const std::vector<std::string>& argv) {
          runs.emplace_back(name, std::make_unique<Running>(argv));
        };
        start("idle_headless", launcher(s_.work + "/idle_headless", pauseScript_));
        start("idle_headless_desktop", desktopAlone(launcher(s_.work + "/idle_headless_desktop", pauseScript_)));
        if (s_.withDisplay) {
          start("idle_sdl", windowed(s_.work + "/idle_sdl"));
          start("idle_sdl_desktop", desktopAlone(windowed(s_.work + "/idle_sdl_desktop")));
        }
        sleepMs(2000);
        std::vector<double> before;
        for (auto& run : runs) before.push_back(run.second->cpuMs());
        sleepMs(10000);
        for (std::size_t i = 0; i < runs.size(); ++i) {
          if (!runs[i].second->alive()) throw std::runtime_error(runs[i].first + ": the program ended while idle");
          samples_.add(runs[i].first, runs[i].second->cpuMs() - before[i]);
        }
      });
    }
  }

  void print() const {
    std::printf("\nTessivo benchmarks: medians; each reference was measured in the same run, side by side.\n\n");
    std::printf("%-46s %12s   %-38s %12s   %s\n", "figure", "median", "reference", "ratio", "target: holds?");
    for (const char* mode : {"tiled", "centred"}) {
      std::string figure = "1 wallpaper change 1920x1080, " + std::string(mode);
      guarded(figure, [&] {
        double ms = samples_.medianOf(std::string("wallpaper_") + mode);
        if (s_.withDisplay) {
          double feh = samples_.medianOf("feh_ms");
          row(figure, fmt("%.2f ms", ms), fmt("feh --bg-tile on Xvfb %.1f ms", feh), fmt("%.1fx faster", feh / ms),
              "<= 5 ms and >= 10x", ms <= 5 && feh / ms >= 10);
        } else {
          row(figure, fmt("%.2f ms", ms), "(no X server for feh)", "-", "<= 5 ms", ms <= 5);
        }
        std::string name = std::string("wallpaper_") + mode;
        std::printf("%-46s %12s   %s\n", "    of which ApplyWallpaper itself",
                    fmt("%.2f ms", samples_.medianOf(name + "_load")).c_str(),
                    fmt("(the whole change used %.2f ms of CPU)", samples_.medianOf(name + "_cpu")).c_str());
      });
    }
    guarded("2 start-up, headless, to the main window idle", [&](const std::string& figure) {
      double start = samples_.medianOf("start_program"), desktop = samples_.medianOf("start_desktop");
      row(figure, fmt("%.1f ms", start), fmt("the desktop alone %.1f ms", desktop), fmt("%.2fx", start / desktop),
          "<= 100 ms", start <= 100);
    });
    idleRow("3 idle 10 s, headless (real time)", "idle_headless");
    if (s_.withDisplay) idleRow("3 idle 10 s, SDL window on Xvfb", "idle_sdl");
    guarded("4 message to a hooked window, 500 rows taken", [&](const std::string& figure) {
      double hooked = samples_.medianOf("subclass_hooked"), plain = samples_.medianOf("subclass_plain");
      row(figure, fmt("%.3f us", hooked), fmt("unhooked window %.3f us", plain), fmt("+%.3f us", hooked - plain),
          "<= +1 us", hooked - plain <= 1);
    });
    guarded("5 RefreshFileLists, 10,000 files (1,000 .bmp)", [&](const std::string& figure) {
      double lists = samples_.medianOf("filelists"), ls = samples_.medianOf("ls_sort");
      row(figure, fmt("%.2f ms", lists), fmt("ls -f | sort %.2f ms", ls), fmt("%.2fx", lists / ls), "<= 1.5x",
          lists / ls <= 1.5);
    });
    guarded("6 peak RSS, headless 640x480, 100 entries", [&](const std::string& figure) {
      double mb = samples_.medianOf("memory_mb");
      if (s_.withDisplay) {
        double feh = samples_.medianOf("feh_mb");
        row(figure, fmt("%.1f MB", mb), fmt("feh, same picture %.1f MB", feh), fmt("%.2fx", mb / feh), "<= 26 MB",
            mb <= 26);
      } else {
        row(figure, fmt("%.1f MB", mb), "(no X server for feh)", "-", "<= 26 MB", mb <= 26);
      }
      std::printf("%-46s %12s\n", "    a process doing nothing, started alike",
                  fmt("%.1f MB", samples_.medianOf("floor_mb")).c_str());
    });
    std::printf("\nRuns: %d of the program's own figures (3 samples each) and of the launcher; idle: 3 x 10 s.\n",
                s_.runs);
    for (const auto& [what, error] : errors_) std::printf("not measured, %s: %s\n", what.c_str(), error.c_str());
  }

  bool complete() const { return errors_.empty(); }

 private:
  std::vector<std::string> launcher(const std::string& driveC, const std::string& script = {}) const {
    return {s_.launcher, "--headless",  "--screen", "640x480",
            "--drive",   "C=" + driveC, "--script", script.empty() ? idleScript_ : script};
  }
  std::vector<std::string> windowed(const std::string& driveC) const {
    return {s_.launcher, "--screen", "640x480", "--drive", "C=" + driveC};
  }
  static std::vector<std::string> desktopAlone(std::vector<std::string> argv) {
    argv.push_back("NONE");  // no such program: the launcher shows the desktop alone
    return argv;
  }

  // A step that fails is reported once and not tried again.
  void attempt(const std::string& what, const std::function<void()>& step) {
    if (errors_.count(what)) return;
    try {
      step();
    } catch (const std::exception& e) {
      errors_[what] = e.what();
      std::fprintf(stderr, "bench: %s failed: %s\n", what.c_str(), e.what());
    }
  }

  static void guarded(const std::string& figure, const std::function<void()>& print) {
    try {
      print();
    } catch (const std::exception&) {
      std::printf("%-46s %12s\n", figure.c_str(), "not measured");
    }
  }
  static void guarded(const std::string& figure, const std::function<void(const std::string&)>& print) {
    guarded(figure, [&] { print(figure); });
  }

  static void row(const std::string& figure, const std::string& median, const std::string& reference,
                  const std::string& ratio, const std::string& target, bool holds) {
    std::printf("%-46s %12s   %-38s %12s   %s: %s\n", figure.c_str(), median.c_str(), reference.c_str(), ratio.c_str(),
                target.c_str(), holds ? "yes" : "NO");
  }

  void idleRow(const std::string& figure, const std::string& name) const {
    guarded(figure, [&] {
      double cpu = samples_.medianOf(name), desktop = samples_.medianOf(name + "_desktop");
      row(figure, fmt("%.2f ms CPU", cpu), fmt("the desktop alone %.2f ms CPU", desktop),
          desktop > 0 ? fmt("%.2fx", cpu / desktop) : "-", "<= 10 ms", cpu <= 10);
    });
  }

  const RunSettings& s_;
  const std::string app_, listed_, start_, memory_, hooks_, idleScript_, pauseScript_, startScript_;
  Samples samples_;
  std::map<std::string, std::string> errors_;
};

}  // namespace

void makeFixtures(const std::string& appDrive, const std::string& listedDir, const std::string& memoryDrive) {
  writeWallpaper(appDrive + "/BENCH/WALLA.BMP", 0);
  writeWallpaper(appDrive + "/BENCH/WALLB.BMP", 1);
  makeListedDirectory(listedDir);
  writeWallpaper(memoryDrive + "/BENCH/WALLA.BMP", 0);
  writeGroupList(memoryDrive + "/BENCH/LIST100.GLT", "C:\\BENCH\\WALLA.BMP");
}

int runAllFigures(const RunSettings& settings) {
  Figures figures(settings);
  std::fprintf(stderr, "bench: making the fixtures in %s\n", settings.work.c_str());
  figures.prepare();
  std::fprintf(stderr, "bench: wallpaper changes, file lists and the subclass hook\n");
  figures.measureInsideTheProgram();
  std::fprintf(stderr, "bench: start-up and memory\n");
  figures.measureStartUpAndMemory();
  std::fprintf(stderr, "bench: idle (3 x 12 s)\n");
  figures.measureIdle();
  figures.print();
  std::fprintf(stderr, "bench: the X root beside feh and hsetroot\n");
  const int hostRoot = runHostRootFigure(settings);
  return figures.complete() && hostRoot == 0 ? 0 : 1;
}

}  // namespace bench
