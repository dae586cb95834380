// The coverage-guided loop: runs the seeds, then mutated inputs for as long
// as asked, keeping each input that reaches new edges. The first input that
// breaks each property (by its check) is saved and the run goes on; one
// that crashes or hangs is saved before the process ends.
// Usage: tessivo_fuzz NAME SECONDS WORK_DIR SEED_DIR...
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "fuzzing/driver/coverage.h"
#include "fuzzing/driver/mutator.h"
#include "fuzzing/harness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Counted in the watcher's one-second ticks, so an input is stopped after roughly ten to eleven
// seconds.
constexpr int kHangSeconds = 10;

// What the handlers need, set before any input runs.
char crashDir[4096];
// Points into the caller's buffer and owns nothing, so that buffer must outlive the run. A signal
// handler and the watcher thread read it.
const std::uint8_t* volatile runningData = nullptr;
volatile std::size_t runningSize = 0;
// Completed runs. Besides feeding the reports it is the watcher's heartbeat: a value that stands
// still while `running` is set means one input is still at work.
std::atomic<std::uint64_t> executions{0};
std::atomic<bool> running{false};

// 32-bit FNV-1a, used only to name files. An empty input keeps the start value, so a crash on it
// is saved as crash-811c9dc5.
std::uint32_t fnv(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// Async-signal-safe: writes the running input to crashDir/<kind>-<hash>.
void saveRunningInput(const char* kind) {
  // Large enough without checks in the loops: at most 4095 characters of crashDir, two separators,
  // a kind of up to 7 letters, 8 hex digits and the final zero make 4113.
  char path[4200];
  std::size_t n = 0;
  for (const char* p = crashDir; *p; ++p) path[n++] = *p;
  path[n++] = '/';
  for (const char* p = kind; *p; ++p) path[n++] = *p;
  path[n++] = '-';
  std::uint32_t hash = fnv(runningData, runningSize);
  // Eight digits, highest first, the same form as the "%08x" names in the corpus folder.
  for (int shift = 28; shift >= 0; shift -= 4) path[n++] = "0123456789abcdef"[(hash >> shift) & 0xF];
  path[n] = '\0';
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    std::size_t done = 0;
    // write() may take only part of the data, so the loop continues from what is done and gives up
    // on an error or on zero.
    while (done < runningSize) {
      ssize_t w = ::write(fd, runningData + done, runningSize - done);
      if (w <= 0) break;
      done += static_cast<std::size_t>(w);
    }
    ::close(fd);
  }
  const char note[] = "\ninput saved: ";
  (void)!::write(2, note, sizeof note - 1);
  (void)!::write(2, path, n);
  (void)!::write(2, "\n", 1);
}

// Restoring the default action and raising the signal again makes the process die of the original
// signal, so its parent sees a crash and not a normal exit.
void onCrashSignal(int signal) {
  saveRunningInput("crash");
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

#if defined(__SANITIZE_ADDRESS__)
void onDeath() { saveRunningInput("crash"); }
#endif

// Thrown out of a harness by the failure hook.
struct PropertyFailure {
  // Text as FUZZ_CHECK builds it: the condition, ": ", then the details.
  std::string what;
};
std::map<std::string, std::uint64_t> failures;  // check -> how many inputs broke it

// Has to run before the first input, seeds included, since a seed may crash too.
void installCrashHandlers() {
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, onCrashSignal);
  // Throwing keeps fail() from reaching its abort; runOne() catches the exception and the loop
  // goes on.
  fuzz::setFailureHook([](const std::string& what) { throw PropertyFailure{what}; });
  // runOne() catches only PropertyFailure. Any other exception ends up here, and abort() raises
  // SIGABRT, whose handler saves the input as a crash.
  std::set_terminate([] {
    std::fprintf(stderr, "uncaught exception\n");
    std::abort();
  });
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(onDeath);
#endif
}

// Saves and ends the process when one input runs longer than kHangSeconds.
void watchForHangs() {
  std::thread([] {
    // No real count equals this value, so the first tick cannot be taken for a standstill.
    std::uint64_t last = ~0ull;
    int still = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      std::uint64_t now = executions.load();
      // Grows only while the same run is seen tick after tick; a finished run or an idle driver
      // sets it back to 0. A run first seen at tick 5 with a new count reaches 10 at tick 15.
      still = running.load() && now == last ? still + 1 : 0;
      last = now;
      if (still >= kHangSeconds) {
        std::fprintf(stderr, "an input ran longer than %d s\n", kHangSeconds);
        saveRunningInput("hang");
        // Leaves without destructors or exit handlers, because the main thread is still inside the
        // input. Status 3 sets a hang apart from broken properties (1) and bad arguments (2).
        std::_Exit(3);
      }
    }
  }).detach();
}

// A file that cannot be opened reads as an empty buffer, not as an error.
fuzz::Buffer readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return fuzz::Buffer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const fuzz::Buffer& data) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// One run; true when it reached something new.
bool runOne(const fuzz::Harness& harness, const fuzz::Buffer& input) {
  // Data and size are set before `running`, which is what lets the watcher act on them.
  runningData = input.data();
  runningSize = input.size();
  // Clears the hit counters so that keepNewEdges() below judges this input alone.
  fuzz::coverage::startRun();
  running = true;
  try {
    harness.run(input);
  } catch (const PropertyFailure& failure) {
    // The same check failing again on other values is the same fault.
    if (failures[failure.what.substr(0, failure.what.find(": "))]++ == 0) {
      std::fprintf(stderr, "property failed: %s", failure.what.c_str());
      saveRunningInput("failure");
    }
  }
  running = false;
  // Also reached after a broken property, so such an input counts as a run and can still join the
  // corpus for its coverage.
  ++executions;
  return fuzz::coverage::keepNewEdges();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s NAME SECONDS WORK_DIR SEED_DIR...\n", argv[0]);
    return 2;
  }
  const fuzz::Harness* harness = fuzz::findHarness(argv[1]);
  if (!harness) {
    std::fprintf(stderr, "no harness %s; there are:", argv[1]);
    for (const std::string& name : fuzz::harnessNames()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // Text that is not a number gives 0, and then only the seeds run.
  const double seconds = std::atof(argv[2]);
  const fs::path work = argv[3];
  const fs::path kept = work / "corpus", crashes = work / "crashes";
  fs::create_directories(kept);
  fs::create_directories(crashes);
  // Copied to a plain array because a signal handler cannot safely build strings or paths.
  std::snprintf(crashDir, sizeof crashDir, "%s", crashes.c_str());
  installCrashHandlers();
  watchForHangs();

  std::vector<fuzz::Buffer> corpus;
  std::vector<fs::path> seedDirs;
  for (int i = 4; i < argc; ++i) seedDirs.emplace_back(argv[i]);
  // Inputs kept by earlier runs in the same work folder serve as seeds again.
  seedDirs.push_back(kept);
  for (const fs::path& dir : seedDirs) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      fuzz::Buffer input = readFile(entry.path());
      if (input.size() > harness->maxLength) input.resize(harness->maxLength);
      // The result is ignored: each seed joins the corpus, and the run only marks its edges as
      // seen so that mutants must go beyond them.
      runOne(*harness, input);
      corpus.push_back(std::move(input));
    }
  }
  // Without one entry, pick(0) would return 0 and corpus[0] would not exist. The empty input then
  // counts as a seed.
  if (corpus.empty()) corpus.emplace_back();
  const std::size_t seeds = corpus.size();
  std::printf("%s: %zu seeds, %zu edges\n", harness->name.c_str(), seeds, fuzz::coverage::edgesSeen());

  const std::uint64_t seed = std::random_device{}();
  std::printf("random seed %llu\n", static_cast<unsigned long long>(seed));
  fuzz::Mutator mutator(seed, harness->tokens, harness->maxLength);
  const auto start = Clock::now();
  auto nextReport = start + std::chrono::seconds(10);
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  auto report = [&](const char* what) {
    double s = elapsed();
    std::printf("%s %.0f s: %llu executions (%.0f/s), corpus %zu (+%zu), %zu edges\n", what, s,
                static_cast<unsigned long long>(executions.load()), s > 0 ? executions.load() / s : 0.0, corpus.size(),
                corpus.size() - seeds, fuzz::coverage::edgesSeen());
    std::fflush(stdout);
  };
  // The clock started after the seeds, so their runs must not count towards the rate.
  executions = 0;
  while (elapsed() < seconds) {
    // These references are valid only until push_back() below, which may move the corpus; mutate()
    // returns a separate buffer before that.
    const fuzz::Buffer& base = corpus[mutator.pick(corpus.size())];
    const fuzz::Buffer& other = corpus[mutator.pick(corpus.size())];
    fuzz::Buffer input = mutator.mutate(base, other);
    if (runOne(*harness, input)) {
      char name[16];
      std::snprintf(name, sizeof name, "%08x", fnv(input.data(), input.size()));
      // Named by content, so finding the same bytes again writes the same file.
      writeFile(kept / name, input);
      corpus.push_back(std::move(input));
    }
    if (Clock::now() >= nextReport) {
      report("   ");
      // Steps from the planned time, not from now, so a slow input does not shift later reports.
      nextReport += std::chrono::seconds(10);
    }
  }
  report("done");
  for (const auto& [what, count] : failures)
    std::printf("property failed %llu times: %s\n", static_cast<unsigned long long>(count), what.c_str());
  return failures.empty() ? 0 : 1;
}
