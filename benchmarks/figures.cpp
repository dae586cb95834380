#include "benchmarks/figures.h"

#include <poll.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "benchmarks/fixtures.h"
#include "benchmarks/measure.h"
#include "benchmarks/processes.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

struct Paths {
  std::string app, listed, start, memory, hooks, idleScript, pauseScript;
};

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void sleepMs(int ms) { poll(nullptr, 0, ms); }

std::string winIni(const std::string& driveC) { return driveC + "/WINDOWS/WIN.INI"; }

class Figures {
 public:
  explicit Figures(const RunSettings& s) : s_(s) {}

  void prepare() {
    const std::string& w = s_.work;
    p_.app = w + "/app";
    p_.listed = w + "/files";
    p_.start = w + "/start";
    p_.memory = w + "/memory";
    p_.hooks = w + "/hooks";
    p_.idleScript = w + "/idle.txt";
    p_.pauseScript = w + "/pause.txt";
    writeTextFile(p_.idleScript, "idle\n");
    writeTextFile(p_.pauseScript, "idle\npause 15000\n");
    fs::create_directories(p_.start);
    fs::create_directories(p_.hooks);
    // The pictures are made by another process: a child starts with the peak
    // memory of the process that starts it, and this one starts them all.
    runChecked({s_.self, "fixtures", p_.app, p_.listed, p_.memory});
    // The first start writes the settings file; the measured ones find it.
    runChecked(launcher(p_.start, p_.idleScript));
    runChecked(launcher(p_.memory, p_.idleScript));
    std::string settings = p_.memory + "/WINDOWS/TESSIVOW.INI";
    setSettingsKey(settings, "EnvWinStartGroupList", "-1");
    setSettingsKey(settings, "EnvWinGroupListNameField", "C:\\BENCH\\LIST100.GLT");
    setSettingsKey(settings, "EnvWPChangeStart", "-1");
  }

  void measureInsideTheProgram() {
    for (int r = 0; r < s_.runs; ++r) {
      samples_.addPrinted(runChecked({s_.self, "app-figures", p_.app, p_.listed, "3"}).output);
      for (int i = 0; i < 3; ++i) samples_.add("ls_sort", sortedListingMs(p_.listed));
      if (s_.withDisplay) {
        const char* wallpaper = r % 2 ? "/BENCH/WALLB.BMP" : "/BENCH/WALLA.BMP";
        Finished feh = runChecked({"feh", "--no-fehbg", "--bg-tile", p_.app + wallpaper});
        samples_.add("feh_ms", feh.wallMs);
        samples_.add("feh_mb", static_cast<double>(feh.peakRssKb) / 1024);
      }
    }
    for (int r = 0; r < 3; ++r) samples_.addPrinted(runChecked({s_.self, "subclass", p_.hooks, "15"}).output);
  }

  void measureStartUpAndMemory() {
    for (int r = 0; r < s_.runs; ++r) {
      samples_.add("start_program", runChecked(launcher(p_.start, p_.idleScript)).wallMs);
      std::vector<std::string> desktop = launcher(p_.start, p_.idleScript);
      desktop.push_back("NONE");
      samples_.add("start_desktop", runChecked(desktop).wallMs);

      setSettingsKey(winIni(p_.memory), "Wallpaper", "(なし)");
      Finished run = runChecked(launcher(p_.memory, p_.idleScript));
      if (readText(winIni(p_.memory)).find("Wallpaper=C:\\BENCH\\WALLA.BMP") == std::string::npos)
        throw std::runtime_error("the program did not put up the list's wallpaper at start-up");
      samples_.add("memory_mb", static_cast<double>(run.peakRssKb) / 1024);
      samples_.add("floor_mb", static_cast<double>(runChecked({"true"}).peakRssKb) / 1024);
    }
  }

  // Several programs side by side over the same ten seconds.
  void measureIdle() {
    for (int r = 0; r < 3; ++r) {
      std::vector<std::pair<std::string, std::unique_ptr<Running>>> runs;
      auto start = [&](const std::string& name, std::vector<std::string> argv) {
        runs.emplace_back(name, std::make_unique<Running>(argv));
      };
      start("idle_headless", launcher(s_.work + "/idle_headless", p_.pauseScript));
      std::vector<std::string> desktop = launcher(s_.work + "/idle_headless_desktop", p_.pauseScript);
      desktop.push_back("NONE");
      start("idle_headless_desktop", desktop);
      if (s_.withDisplay) {
        start("idle_sdl", {s_.launcher, "--drive", "C=" + s_.work + "/idle_sdl"});
        start("idle_sdl_desktop", {s_.launcher, "--drive", "C=" + s_.work + "/idle_sdl_desktop", "NONE"});
      }
      sleepMs(2000);
      std::vector<double> before;
      for (auto& [name, running] : runs) before.push_back(running->cpuMs());
      sleepMs(10000);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].second->alive()) throw std::runtime_error(runs[i].first + ": the program ended while idle");
        samples_.add(runs[i].first, runs[i].second->cpuMs() - before[i]);
      }
    }
  }

  void print() const {
    std::printf("\nTessivo benchmarks: medians; each reference was measured in the same run, side by side.\n\n");
    std::printf("%-44s %12s   %-38s %10s   %s\n", "figure", "median", "reference", "ratio", "target: holds?");
    if (s_.withDisplay) {
      double feh = samples_.medianOf("feh_ms");
      for (const char* mode : {"tiled", "centred"}) {
        double ms = samples_.medianOf(std::string("wallpaper_") + mode);
        row("1 wallpaper change 1920x1080, " + std::string(mode), fmt("%.2f ms", ms),
            fmt("feh --bg-tile on Xvfb %.1f ms", feh), fmt("%.1fx faster", feh / ms),
            "<= 5 ms and >= 10x", ms <= 5 && feh / ms >= 10);
        loadDetail(mode);
      }
    } else {
      for (const char* mode : {"tiled", "centred"}) {
        double ms = samples_.medianOf(std::string("wallpaper_") + mode);
        row("1 wallpaper change 1920x1080, " + std::string(mode), fmt("%.2f ms", ms), "(no X server for feh)", "-",
            "<= 5 ms", ms <= 5);
        loadDetail(mode);
      }
    }
    double start = samples_.medianOf("start_program"), desktop = samples_.medianOf("start_desktop");
    row("2 start-up, headless, to the main window idle", fmt("%.1f ms", start),
        fmt("the desktop alone %.1f ms", desktop), fmt("%.2fx", start / desktop), "<= 100 ms", start <= 100);
    idleRow("3 idle 10 s, headless (real time)", "idle_headless");
    if (s_.withDisplay) idleRow("3 idle 10 s, SDL window on Xvfb", "idle_sdl");
    double hooked = samples_.medianOf("subclass_hooked"), plain = samples_.medianOf("subclass_plain");
    row("4 message to a hooked window, 500 rows", fmt("%.3f us", hooked), fmt("unhooked window %.3f us", plain),
        fmt("+%.3f us", hooked - plain), "<= +1 us", hooked - plain <= 1);
    double lists = samples_.medianOf("filelists"), ls = samples_.medianOf("ls_sort");
    row("5 RefreshFileLists, 10,000 files (1,000 .bmp)", fmt("%.2f ms", lists), fmt("ls -f | sort %.2f ms", ls),
        fmt("%.2fx", lists / ls), "<= 1.5x", lists / ls <= 1.5);
    double mb = samples_.medianOf("memory_mb");
    std::string feh = s_.withDisplay ? fmt("feh, same picture %.1f MB", samples_.medianOf("feh_mb")) : "(no X server)";
    std::string ratio = s_.withDisplay ? fmt("%.2fx", mb / samples_.medianOf("feh_mb")) : "-";
    row("6 peak RSS, headless 640x480, 100 entries", fmt("%.1f MB", mb), feh, ratio, "<= 26 MB", mb <= 26);
    std::printf("\nRuns: %d of the program's figures (3 samples each), %d of the launcher; idle over 3 x 10 s.\n"
                "Peak RSS of a process that does nothing, started the same way: %.1f MB.\n",
                s_.runs, s_.runs, samples_.medianOf("floor_mb"));
  }

 private:
  std::vector<std::string> launcher(const std::string& driveC, const std::string& script) const {
    return {s_.launcher, "--headless", "--screen", "640x480", "--drive", "C=" + driveC, "--script", script};
  }

  static std::string fmt(const char* format, double value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
  }

  static void row(const std::string& figure, const std::string& median, const std::string& reference,
                  const std::string& ratio, const std::string& target, bool holds) {
    std::printf("%-44s %12s   %-38s %10s   %s: %s\n", figure.c_str(), median.c_str(), reference.c_str(),
                ratio.c_str(), target.c_str(), holds ? "yes" : "NO");
  }

  // How much of a change is the program's call (reading the picture), the rest being the repaint.
  void loadDetail(const char* mode) const {
    std::printf("%-44s %12s\n", "    of which ApplyWallpaper itself",
                fmt("%.2f ms", samples_.medianOf(std::string("wallpaper_") + mode + "_load")).c_str());
  }

  void idleRow(const std::string& figure, const std::string& name) const {
    double cpu = samples_.medianOf(name), desktop = samples_.medianOf(name + "_desktop");
    row(figure, fmt("%.2f ms CPU", cpu), fmt("the desktop alone %.2f ms CPU", desktop),
        desktop > 0 ? fmt("%.2fx", cpu / desktop) : "-", "<= 10 ms", cpu <= 10);
  }

  const RunSettings& s_;
  Paths p_;
  Samples samples_;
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
  std::fprintf(stderr, "bench: idle (30 s)\n");
  figures.measureIdle();
  figures.print();
  return 0;
}

}  // namespace bench
