/*
 * Runs the whole benchmark and prints its table of medians, references and targets. The fixtures
 * and much of the measuring run in child processes, whose printed samples are gathered by name in
 * one Samples object; the window figures are added to the same object. A Figures object is used in
 * a fixed order: prepare, then the measuring steps, then printing, then complete(), which gives
 * the exit code. A measuring step that fails is noted and the rest goes on, and a figure that
 * lacks samples is printed as not measured.
 */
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
#include "benchmarks/photo_figure.h"
#include "benchmarks/measure.h"
#include "benchmarks/processes.h"
#include "benchmarks/window_figures.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int kIdleSeconds = 72;

// A file that cannot be opened reads as empty text, so a search in it finds nothing.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// poll with no descriptors does nothing but wait for its timeout.
void sleepMs(int ms) { poll(nullptr, 0, ms); }

double megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024; }

// Holds the state of one benchmark run. The samples, the errors by step name and the dropped
// references are filled while measuring, and the printing methods read them.
class Figures {
 public:
  // The settings are kept by reference and must outlive this object. The kinds of measurement get
  // directories of their own under the work directory, so that one does not change the settings or
  // the wallpaper another relies on.
  explicit Figures(const RunSettings& s)
      : s_(s),
        app_(s.work + "/app"),
        listed_(s.work + "/files"),
        memory_(s.work + "/memory"),
        window_(s.work + "/window"),
        large_(s.work + "/large"),
        hooks_(s.work + "/hooks"),
        idleScript_(s.work + "/idle.txt"),
        pauseScript_(s.work + "/pause.txt"),
        startScript_(s.work + "/start.txt"),
        windowFigures_(WindowDrives{s.launcher, s.work, s.work + "/window", s.work + "/large"}) {}

  // Makes the scripts, the pictures and the settings that the measured starts find. With keysOnly
  // the large listed directories and the drives for the program's own figures are left out, as the
  // key figure uses just the window and large drives.
  void prepare(bool keysOnly = false) {
    writeFile(idleScript_, "idle\n");
    // The pause is 82 seconds. It must outlast the 2 seconds of settling and the 72 measured ones,
    // or the program would end while its idle time is being taken.
    writeFile(pauseScript_, "idle\npause " + std::to_string((kIdleSeconds + 10) * 1000) + "\n");
    // The window tree, written once the main window is idle, is the first output.
    writeFile(startScript_, "idle\ndump /dev/stdout\n");
    fs::create_directories(hooks_);
    // The pictures are made by another process: a child starts with the peak
    // memory of the process that starts it, and this one starts them all.
    if (keysOnly) runChecked({s_.self, "fixtures", "-", large_, window_});
    else runChecked({s_.self, "fixtures", listed_, large_, app_, memory_, window_});
    // The first start writes the settings file; the measured ones find it.
    for (const std::string& drive :
         keysOnly ? std::vector<std::string>{window_, large_} : std::vector{memory_, window_, large_})
      attempt("memory", [&] {
        // This start has to end before the keys are set, because they go into the settings file it
        // leaves behind.
        runChecked(launcher(drive));
        std::string settings = drive + "/WINDOWS/TESSIVOW.INI";
        setSettingsKey(settings, "EnvWinStartGroupList", "-1");
        setSettingsKey(settings, "EnvWinGroupListNameField", kGroupListDosPath);
        setSettingsKey(settings, "EnvWPChangeStart", "-1");
        // A start that puts up the list's first wallpaper: WIN.INI names one of the two from then on.
        runChecked(launcher(drive));
      });
    // Shares its step name with the later window measurements, so if the preparation fails those
    // are skipped rather than run on a half-made set-up. The name "memory" above works the same
    // way.
    attempt("the real window", [&] { windowFigures_.prepare(); });
  }

  // Announces all its series before the first measurement, so a child that fails or prints too
  // little shows up as a shortfall and not as a median of fewer rounds.
  void measureInsideTheProgram() {
    constexpr int kAppRounds = 3, kHookRuns = 3, kHookRounds = 15;
    std::vector<std::string> appNames;
    // The names are put together as the measuring child prints them: each mode alone and with
    // three endings, then two for each folder size.
    for (const char* mode : {"wallpaper_tiled", "wallpaper_centred"})
      for (const char* part : {"", "_load", "_cpu", "_write"}) appNames.push_back(std::string(mode) + part);
    for (const ListedSize& size : kListedSizes)
      for (const char* what : {"filelists_", "readsort_"}) appNames.push_back(what + std::string(size.folder));
    appNames.insert(appNames.end(), {"loading", "loading_lines"});
    // The child prints three samples of a series each time it is started, so 5 runs would have to
    // give 15.
    for (const std::string& name : appNames) samples_.expect(name, s_.runs * kAppRounds);
    for (const char* name : {"subclass_hooked", "subclass_plain"}) samples_.expect(name, kHookRuns * kHookRounds);
    for (int r = 0; r < s_.runs; ++r) {
      attempt("the program's own figures", [&] {
        // Runs as a child because app-figures boots a whole system in its own process and does not
        // come back from it on success.
        samples_.addPrinted(runChecked({s_.self, "app-figures", app_, listed_, std::to_string(kAppRounds)}).output);
      });
      // Stands inside the same loop, so the window and its reference tools are measured under much
      // the same load of the machine as the program's own figures.
      attempt("the real window", [&] { windowFigures_.measure(samples_, kKeyChanges); });
    }
    for (int r = 0; r < kHookRuns; ++r)
      attempt("the subclass hook", [&] {
        samples_.addPrinted(runChecked({s_.self, "subclass", hooks_, std::to_string(kHookRounds)}).output);
      });
    // Waits for the last run, since a single round without a visible effect is enough to drop a
    // reference tool.
    droppedReferences_ = windowFigures_.settleReferences(samples_);
  }

  void measureStartUpAndMemory() {
    for (const char* name : {"start_program", "start_desktop", "memory_mb", "floor_mb", "floor_close"})
      samples_.expect(name, s_.runs);
    for (int r = 0; r < s_.runs; ++r) {
      attempt("start-up", [&] {
        // The drive whose list puts up a 1920 x 1080 wallpaper at start.
        samples_.add("start_program", runChecked(launcher(memory_, startScript_)).firstOutputMs);
        // The same command with the program left out, so the difference between the two is the
        // program's own share.
        samples_.add("start_desktop", runChecked(desktopAlone(launcher(memory_, startScript_))).firstOutputMs);
      });
      attempt("memory", [&] {
        std::string winIni = memory_ + "/WINDOWS/WIN.INI";
        // Takes away the name an earlier start wrote. Finding a BENCH picture in WIN.INI
        // afterwards then proves that this very start put it up, and that the peak memory includes
        // a loaded wallpaper.
        setSettingsKey(winIni, "Wallpaper", "(なし)");
        Finished run = runChecked(launcher(memory_));
        // The text stops before the last letter of the name, so either of the two pictures will
        // do.
        if (readText(winIni).find("Wallpaper=C:\\BENCH\\WALL") == std::string::npos)
          throw std::runtime_error("the program did not put up the list's wallpaper at start-up");
        samples_.add("memory_mb", megabytes(run.peakRssKb));
      });
      attempt("a process doing nothing", [&] {
        // The floor under the memory and closing figures: what a process costs that has nothing to
        // do. Its 60 seconds are far more than are needed, so it is still there when it is
        // stopped.
        Running nothing({"sleep", "60"});
        // Gives the child time to get going before its peak memory is read.
        sleepMs(50);
        samples_.add("floor_mb", megabytes(nothing.peakRssKb()));
        samples_.add("floor_close", nothing.stop());
      });
    }
  }

  // The program and the desktop alone, side by side over the same 72 seconds:
  // the program's minute timer fires inside them.
  void measureIdle() {
    for (const char* name : {"idle_headless", "idle_headless_desktop"}) samples_.expect(name, 1);
    // The window series are announced just when there is a display. Otherwise they would count as
    // shortfalls and the run could not be complete.
    if (s_.withDisplay)
      for (const char* name : {"idle_sdl", "idle_sdl_desktop"}) samples_.expect(name, 1);
    {
      attempt("idle", [&] {
        std::vector<std::pair<std::string, std::unique_ptr<Running>>> runs;
        // All processes are started before any is measured, so that they idle through the same
        // stretch of time and meet the same disturbances.
        auto start = [&](const std::string& name, const std::vector<std::string>& argv) {
          runs.emplace_back(name, std::make_unique<Running>(argv));
        };
        start("idle_headless", launcher(s_.work + "/idle_headless", pauseScript_));
        start("idle_headless_desktop", desktopAlone(launcher(s_.work + "/idle_headless_desktop", pauseScript_)));
        if (s_.withDisplay) {
          start("idle_sdl", windowed(s_.work + "/idle_sdl"));
          start("idle_sdl_desktop", desktopAlone(windowed(s_.work + "/idle_sdl_desktop")));
        }
        // Lets the start-up work die down. The CPU time used until then is taken off: 310 ms
        // before and 314 ms after the wait give a sample of 4.
        sleepMs(2000);
        std::vector<double> before;
        for (auto& run : runs) before.push_back(run.second->cpuMs());
        sleepMs(kIdleSeconds * 1000);
        for (std::size_t i = 0; i < runs.size(); ++i) {
          // A process that has ended uses no CPU and would look perfectly idle, so its figure is
          // refused.
          if (!runs[i].second->alive()) throw std::runtime_error(runs[i].first + ": the program ended while idle");
          samples_.add(runs[i].first, runs[i].second->cpuMs() - before[i]);
        }
      });
    }
  }

  // Figure 1 alone: the real window's and seamless mode's Ctrl+N.
  void measureKeys() {
    for (int r = 0; r < s_.runs; ++r)
      attempt("the real window", [&] { windowFigures_.measure(samples_, kKeyChanges); });
    // Has to follow the last run, because the samples of a tool are judged over all its rounds
    // together.
    droppedReferences_ = windowFigures_.settleReferences(samples_);
  }
  void printKeys() const {
    printHeading();
    printKeyRows();
    printWindowMemoryRows();
    printRuns();
  }

  void print() const {
    printHeading();
    printKeyRows();
    printOtherRows();
    printRuns();
  }

  // Ask this after printing: a figure that cannot be given is noted while its row is printed.
  // Failed steps and short series are known before that.
  bool complete() const { return errors_.empty() && samples_.shortfalls().empty() && !unmeasured_; }

 private:
  static constexpr int kKeyChanges = 6;

  static void printHeading() {
    std::printf("\nTessivo benchmarks: medians; each reference was measured in the same run, side by side.\n\n");
    // The column widths are those of row, and have to change together with it.
    std::printf("%-50s %12s   %-44s %13s   %s\n", "figure", "median", "reference", "ratio", "target: holds?");
  }

  void printKeyRows() const {
    for (const char* mode : {"tiled", "centred"}) {
      // The label is handed back to the function that prints the row, so the row and its "not
      // measured" line carry the same text.
      guarded(std::string("1 real window 1920x1080, Ctrl+N to pixels, ") + mode, [&](const std::string& figure) {
        double ms = samples_.medianOf(std::string("window_") + mode);
        // Throws when neither tool has a usable median, which turns the whole row into "not
        // measured" even though the window's own samples are there.
        auto [tool, other] = fasterRootTool();
        // The tool's name becomes part of the format, which works because the names tried hold no
        // percent sign. At 1.5 ms against 30 ms the row says 20.0x faster and holds; against 15 ms
        // it is 10.0x and does not.
        row(figure, fmt("%.2f ms", ms), fmt((tool + " on the root %.1f ms").c_str(), other),
            fmt("%.1fx faster", other / ms), "<= 2 ms and >= 15x", ms <= 2 && other / ms >= 15);
      });
    }
    guarded("1 seamless under Openbox, Ctrl+N to root pixels", [&](const std::string& figure) {
      double ms = samples_.medianOf("seamless_key");
      auto [tool, other] = fasterRootTool();
      row(figure, fmt("%.2f ms", ms), fmt((tool + " on the root %.1f ms").c_str(), other),
          fmt("%.1fx faster", other / ms), "<= 2 ms and >= 15x", ms <= 2 && other / ms >= 15);
    });
    guarded("    the same with --host-wallpaper=off", [&](const std::string& figure) {
      note(figure,
           fmt("%.2f ms", samples_.medianOf("off_window_tiled")) +
               fmt(" / %.2f", samples_.medianOf("off_window_centred")),
           fmt("(the X root left alone; peak memory %.1f MB)", samples_.medianOf("off_window_mb")), "");
    });
    // A tool left out has its line below instead.
    for (const std::string tool : {"feh", "hsetroot", "xwallpaper"}) {
      // Must come before guarded, which would print the missing tool as not measured and make the
      // run fail.
      if (!samples_.has(tool + "_ms")) continue;
      guarded("    against " + tool, [&](const std::string& figure) {
        double ms = samples_.medianOf("window_tiled"), other = samples_.medianOf(tool + "_ms");
        note(figure, "", fmt((tool + " on the root %.1f ms").c_str(), other), fmt("%.1fx faster", other / ms));
      });
    }
    for (const std::string& line : droppedReferences_) std::printf("    %s\n", line.c_str());
  }

  // Kept apart from the other rows because both the key figure alone and the full table print it.
  void printWindowMemoryRows() const {
    guarded("4 peak RSS, real window, 1920x1080 wallpaper", [&](const std::string& figure) {
      double mb = samples_.medianOf("window_mb");
      auto [tool, other] = fasterRootTool();
      // The tool is chosen by its speed, and the memory shown is that same tool's, whether or not
      // the other one used less.
      against(figure, "%.1f MB", mb, tool + ", same picture", samples_.medianOf(tool + "_mb"), "<= 28 MB", mb <= 28);
    });
    guarded("    peak RSS, real window, 4096x4096 wallpaper", [&](const std::string& figure) {
      double mb = samples_.medianOf("window_large_mb"), screenSized = samples_.medianOf("window_mb");
      // Judged by the growth, not the total: 24 MB with the small picture and 26.5 MB with the
      // large one print +2.5 MB and hold.
      row(figure, fmt("%.1f MB", mb), fmt("with the 1920x1080 one %.1f MB", screenSized),
          fmt("%+.1f MB", mb - screenSized), "<= +4 MB", mb - screenSized <= 4);
    });
    guarded("    peak RSS, seamless under Openbox", [&](const std::string& figure) {
      double mb = samples_.medianOf("seamless_mb");
      auto [tool, other] = fasterRootTool();
      against(figure, "%.1f MB", mb, tool + ", same picture", samples_.medianOf(tool + "_mb"), "<= 28 MB", mb <= 28);
    });
  }

  void printOtherRows() const {
    for (const char* mode : {"tiled", "centred"}) {
      guarded(std::string("2 headless change 1920x1080, ") + mode, [&](const std::string& figure) {
        // Every series of this figure starts with this name, and the endings pick out its parts.
        std::string name = std::string("wallpaper_") + mode;
        double ms = samples_.medianOf(name);
        auto [tool, other] = fasterRootTool();
        row(figure, fmt("%.2f ms", ms), fmt((tool + " on the root %.1f ms").c_str(), other),
            fmt("%.1fx faster", other / ms), "<= 3 ms", ms <= 3);
        // These notes come after the row, so if one of their series is missing, the row stands and
        // a "not measured" line follows it.
        note("    of which ApplyWallpaper itself", fmt("%.2f ms", samples_.medianOf(name + "_load")),
             fmt("(the whole change used %.2f ms of CPU)", samples_.medianOf(name + "_cpu")), "");
        note("    then WIN.INI written once, after the paint", fmt("%.2f ms", samples_.medianOf(name + "_write")), "",
             "");
      });
    }
    guarded("3 real window 1920x1080, start to its wallpaper", [&](const std::string& figure) {
      double ms = samples_.medianOf("first_frame");
      // The target applies to the program's whole time; the ratio to the desktop alone is there
      // for comparison and decides nothing.
      against(figure, "%.1f ms", ms, "the desktop alone", samples_.medianOf("first_frame_desktop"), "<= 45 ms",
              ms <= 45);
    });
    guarded("    seamless, start to the window and the root", [&](const std::string& figure) {
      double ms = samples_.medianOf("seamless_first_window");
      against(figure, "%.1f ms", ms, "the real window's desktop alone", samples_.medianOf("first_frame_desktop"),
              "<= 45 ms", ms <= 45);
    });
    guarded("    start-up, headless, to the main window idle", [&](const std::string& figure) {
      double ms = samples_.medianOf("start_program");
      against(figure, "%.1f ms", ms, "the desktop alone", samples_.medianOf("start_desktop"), "<= 100 ms", ms <= 100);
    });
    printWindowMemoryRows();
    guarded("    peak RSS, headless 640x480, 100 entries", [&](const std::string& figure) {
      double mb = samples_.medianOf("memory_mb");
      against(figure, "%.1f MB", mb, "a process doing nothing", samples_.medianOf("floor_mb"), "<= 26 MB", mb <= 26);
    });
    guarded("5 file lists, 10,000 files (1,000 .bmp)", [&](const std::string& figure) {
      double lists = samples_.medianOf("filelists_L10K"), read = samples_.medianOf("readsort_L10K");
      // Here the ratio itself is the target: 12 ms of listing against 10 ms of reading and sorting
      // gives 1.20x and holds.
      against(figure, "%.2f ms", lists, "reading and sorting in one process", read, "<= 1.5x", lists / read <= 1.5);
    });
    guarded("    growth: 1k, 10k, 100k files", [&](const std::string& figure) {
      std::string lists, read;
      for (const ListedSize& size : kListedSizes) {
        // The first value goes in without a slash, so the sizes come out in one cell, as in "1.00
        // / 9.00 / 95.00".
        lists += fmt(lists.empty() ? "%.2f" : " / %.2f", samples_.medianOf(std::string("filelists_") + size.folder));
        read += fmt(read.empty() ? "%.2f" : " / %.2f", samples_.medianOf(std::string("readsort_") + size.folder));
      }
      // From the smallest folder to the largest the number of files grows a hundredfold, so about
      // x100 means time in step with the files. The reference's growth stands beside it in
      // brackets.
      double growth = samples_.medianOf("filelists_L100K") / samples_.medianOf("filelists_L1K");
      double readGrowth = samples_.medianOf("readsort_L100K") / samples_.medianOf("readsort_L1K");
      note(figure, lists + " ms", "reading and sorting " + read + " ms",
           fmt("x%.0f", growth) + fmt(" (x%.0f)", readGrowth));
    });
    guarded("6 loading a 100-entry group list", [&](const std::string& figure) {
      double ms = samples_.medianOf("loading"), lines = samples_.medianOf("loading_lines");
      row(figure, fmt("%.2f ms", ms), fmt("reading its lines in one process %.3f ms", lines), "-", "<= 2 ms", ms <= 2);
    });
    guarded("7 closing the real window, nothing to ask", [&](const std::string& figure) {
      double ms = samples_.medianOf("window_close"), floor = samples_.medianOf("floor_close");
      row(figure, fmt("%.1f ms", ms), fmt("a process doing nothing %.2f ms", floor), "-", "<= 100 ms", ms <= 100);
    });
    idleRow("8 idle 72 s, headless (real time)", "idle_headless");
    // Asked for under the same condition that let these series be measured, so a run without a
    // display is not marked as failed.
    if (s_.withDisplay) idleRow("8 idle 72 s, real window 1920x1080 on Xvfb", "idle_sdl");
    guarded("9 message to a hooked window, 500 rows taken", [&](const std::string& figure) {
      double hooked = samples_.medianOf("subclass_hooked"), plain = samples_.medianOf("subclass_plain");
      // Compares by difference, since the target is what the hook may add to one message: 1.4 us
      // hooked and 0.9 us plain print +0.500 us and hold.
      row(figure, fmt("%.3f us", hooked), fmt("unhooked window %.3f us", plain), fmt("+%.3f us", hooked - plain),
          "<= +1 us", hooked - plain <= 1);
    });
  }

  // Closes the table with the reasons for any gap: first the steps that threw, then the series
  // that fell short. Either kind makes complete() false.
  void printRuns() const {
    std::printf(
        "\nRuns: %d of the program's own figures (3 samples each), of the launcher and of the real window "
        "(%d changes each); idle: 1 x %d s.\n",
        s_.runs, kKeyChanges, kIdleSeconds);
    for (const auto& [what, error] : errors_) std::printf("not measured, %s: %s\n", what.c_str(), error.c_str());
    for (const std::string& line : samples_.shortfalls()) std::printf("incomplete, %s\n", line.c_str());
  }

  // Builds the command for a headless start with the given directory as drive C:. Without a script
  // of its own the start gets the idle one.
  std::vector<std::string> launcher(const std::string& driveC, const std::string& script = {}) const {
    return {s_.launcher, "--headless",  "--screen", "640x480",
            "--drive",   "C=" + driveC, "--script", script.empty() ? idleScript_ : script};
  }
  // Gets no script, unlike the headless command, so nothing in its arguments sets an end to the
  // run.
  std::vector<std::string> windowed(const std::string& driveC) const {
    return {s_.launcher, "--screen", "1920x1080", "--drive", "C=" + driveC};
  }
  static std::vector<std::string> desktopAlone(std::vector<std::string> argv) {
    // Added to a copy of the command, so the caller's own start of the program is not changed.
    argv.push_back("NONE");  // no such program: the launcher shows the desktop alone
    return argv;
  }

  // A step that fails is reported once and not tried again.
  void attempt(const std::string& what, const std::function<void()>& step) {
    // Looks the step up by name, not by what it does, so all steps that share a name stop after
    // the first failure among them.
    if (errors_.count(what)) return;
    try {
      step();
    } catch (const std::exception& e) {
      errors_[what] = e.what();
      // Told at once on stderr, since the table goes to stdout and comes much later; printRuns
      // repeats it there.
      std::fprintf(stderr, "bench: %s failed: %s\n", what.c_str(), e.what());
    }
  }

  // A figure that cannot be given says why, and the run fails.
  void guarded(const std::string& figure, const std::function<void()>& print) const {
    try {
      print();
    } catch (const std::exception& e) {
      // Uses the widths of row, so the reason appears in the reference column of the table.
      std::printf("%-50s %12s   %s\n", figure.c_str(), "not measured", e.what());
      unmeasured_ = true;
    }
  }
  // The lambda's parameter list picks the overload: one that takes the label comes here, one that
  // takes nothing goes straight to the function above.
  void guarded(const std::string& figure, const std::function<void(const std::string&)>& print) const {
    guarded(figure, [&] { print(figure); });
  }

  static void row(const std::string& figure, const std::string& median, const std::string& reference,
                  const std::string& ratio, const std::string& target, bool holds) {
    std::printf("%-50s %12s   %-44s %13s   %s: %s\n", figure.c_str(), median.c_str(), reference.c_str(), ratio.c_str(),
                target.c_str(), holds ? "yes" : "NO");
  }
  // A figure beside its reference, both in `format`, and their ratio.
  static void against(const std::string& figure, const char* format, double value, const std::string& reference,
                      double referenceValue, const std::string& target, bool holds) {
    // Value and reference share one format and so one unit. The ratio is value over reference, so
    // 40 against 32 prints 1.25x and a smaller number is better.
    row(figure, fmt(format, value), reference + " " + fmt(format, referenceValue), fmt("%.2fx", value / referenceValue),
        target, holds);
  }
  // A line that explains the figure above it, without a target.
  static void note(const std::string& figure, const std::string& median, const std::string& reference,
                   const std::string& ratio) {
    std::printf("%-50s %12s   %-44s %13s\n", figure.c_str(), median.c_str(), reference.c_str(), ratio.c_str());
  }

  // The faster of the root-setting tools whose pixels were seen, and its median.
  std::pair<std::string, double> fasterRootTool() const {
    // An empty name means that no tool has been found yet, so the first usable median is taken
    // whatever it is. With hsetroot at 20 ms and xwallpaper at 14 ms the result is xwallpaper and
    // 14.
    std::pair<std::string, double> faster{"", 0};
    for (const char* tool : {"hsetroot", "xwallpaper"}) {
      try {
        // Throws for a tool that was dropped or fell short. That is swallowed here, because the
        // other tool can still serve as the reference.
        double ms = samples_.medianOf(std::string(tool) + "_ms");
        if (faster.first.empty() || ms < faster.second) faster = {tool, ms};
      } catch (const std::runtime_error&) {
      }
    }
    if (faster.first.empty()) throw std::runtime_error("neither hsetroot nor xwallpaper was seen setting the root");
    return faster;
  }

  void idleRow(const std::string& figure, const std::string& name) const {
    guarded(figure, [&] {
      double cpu = samples_.medianOf(name), desktop = samples_.medianOf(name + "_desktop");
      row(figure, fmt("%.2f ms CPU", cpu), fmt("the desktop alone %.2f ms CPU", desktop),
          desktop > 0 ? fmt("%.2fx", cpu / desktop) : "-", "<= 10 ms", cpu <= 10);
    });
  }

  const RunSettings& s_;
  // Initialised in the order they are declared here, and before the window figures below.
  const std::string app_, listed_, memory_, window_, large_, hooks_, idleScript_, pauseScript_, startScript_;
  WindowFigures windowFigures_;
  Samples samples_;
  std::map<std::string, std::string> errors_;
  std::vector<std::string> droppedReferences_;
  // Mutable because the printing methods are const and yet have to record that a figure could not
  // be given.
  mutable bool unmeasured_ = false;
};

}  // namespace

// Gives each drive the same two pictures under BENCH and a group list that names both, which the
// measured starts then load. The paths inside the list are the program's own DOS paths, not those
// of the host.
void makeFixtures(const std::vector<std::string>& drives, const std::string& listedDir, const std::string& largeDrive) {
  for (const std::string& drive : drives) {
    writeWallpaper(drive + "/BENCH/WALLA.BMP", 0);
    writeWallpaper(drive + "/BENCH/WALLB.BMP", 1);
    writeGroupList(drive + "/BENCH/LIST100.GLT", "C:\\BENCH\\WALLA.BMP", "C:\\BENCH\\WALLB.BMP");
  }
  writeLargeWallpaperDrive(largeDrive);
  // A dash stands for no listed directories. The key figure passes it to be spared the making of
  // many thousands of files.
  if (listedDir == "-") return;
  for (const ListedSize& size : kListedSizes) makeListedDirectory(listedDir + "/" + size.folder, size.files);
}

// The short run: it prepares fewer drives, measures the key changes and prints just the rows that
// depend on them.
int runKeyFigure(const RunSettings& settings) {
  Figures figures(settings);
  figures.prepare(true);
  figures.measureKeys();
  figures.printKeys();
  return figures.complete() ? 0 : 1;
}

// Progress goes to stderr and the table to stdout, so the two can be kept apart. The table is
// printed before the two last comparisons start, and these report their own results.
int runAllFigures(const RunSettings& settings) {
  Figures figures(settings);
  std::fprintf(stderr, "bench: making the fixtures in %s\n", settings.work.c_str());
  figures.prepare();
  std::fprintf(stderr, "bench: wallpaper changes, file lists, loading, the real window and the subclass hook\n");
  figures.measureInsideTheProgram();
  std::fprintf(stderr, "bench: start-up and memory\n");
  figures.measureStartUpAndMemory();
  // The two seconds are the settling time before the idle measurement, so 74 seconds are
  // announced.
  std::fprintf(stderr, "bench: idle (%d s)\n", kIdleSeconds + 2);
  figures.measureIdle();
  figures.print();
  std::fprintf(stderr, "bench: the X root beside feh and hsetroot\n");
  // Both results are stored before they are judged. Called inside the return expression instead,
  // these figures would be skipped as soon as something before them had failed.
  const int hostRoot = runHostRootFigure(settings);
  std::fprintf(stderr, "bench: photos in the real window beside xwallpaper and hsetroot\n");
  const int photos = runPhotoFigure(settings);
  return figures.complete() && hostRoot == 0 && photos == 0 ? 0 : 1;
}

}  // namespace bench
