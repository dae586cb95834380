#include "platform/boot/launcher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/boot/autostart_host.h"
#include "platform/boot/documentation.h"
#include "platform/boot/drive_settings.h"
#include "platform/boot/host_monitors.h"
#include "platform/boot/host_wallpaper.h"
#include "platform/boot/options.h"
#include "platform/boot/program_start.h"
#include "platform/boot/programs.h"
#include "platform/boot/script.h"
#include "platform/boot/script_runner.h"
#include "platform/boot/system_setup.h"
#include "platform/display/desktop_window/sdl_backend.h"
#include "platform/display/headless/headless_backend.h"
#include "platform/display/sdl/sdl_video.h"
#include "platform/display/seamless/seamless_backend.h"
#include "platform/display/x11/raise_window.h"
#include "platform/display/x11/window_manager.h"
#include "platform/host_desktop/screen_saver.h"
#include "platform/kernel/ending_signals.h"
#include "platform/kernel/tasks.h"
#include "platform/robot/robot.h"
#include "platform/shell/shell.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/desktop/screen_saver.h"
#include "platform/user/windows/window.h"

namespace boot {

namespace {

// The longest wait for input: no wake reaches a wait on an X server that has gone.
constexpr std::int32_t kLongestWaitMs = 2000;
// The host says nothing through the window backend when its monitors change:
// a wait for input, a script's pause or wait, ends this often to look.
constexpr std::int32_t kMonitorCheckMs = 2000;

std::int32_t cappedWait(std::int32_t ms, std::int32_t cap) { return ms < 0 || ms > cap ? cap : ms; }

// One run of the system: its backend, its script, and how it ends.
struct Session {
  std::unique_ptr<display::Backend> backend;
  std::unique_ptr<ScriptRunner> runner;
  std::unique_ptr<HostMonitorFeed> hostMonitors;
  bool hasProgram = false;
  bool closeAsked = false;
  bool hostSessionEndHandled = false;

  // Ends the process from inside the program's message loop. Static destructors
  // are skipped: the program's forms would outlive the window system they use,
  // and every file the system writes is whole on disk once the held ones are written.
  [[noreturn]] void end(int code) {
    user::writeHeldFilesThenTellWatcher();
    std::fflush(stdout);
    std::fflush(stderr);
    user::setIdleHandler({});
    user::setScreenPresenter({});
    // Windows on an X server that has gone cannot be closed: SDL would wait for it.
    if (!display::hostSessionEnded()) backend.reset();
    std::_Exit(code);
  }

  // The first close ends the session as the system's own exit does: the program
  // is asked through its front window, and may end or refuse. A second close
  // ends the system at once.
  void onQuitRequest() {
    if (!hasProgram || closeAsked) end(0);
    closeAsked = true;
    for (HWND top : robot::topLevelWindows()) {
      if (IsWindowVisible(top)) {
        PostMessage(top, WM_QUERYENDSESSION, 0, 0);
        return;
      }
    }
  }

  // An ending signal (the host's session ends, or someone ends the process),
  // or the X server's end, ends the system's session as one that nobody can
  // refuse: every top-level window is told WM_ENDSESSION, and the program
  // writes what it writes at its end, asking nothing.
  void onHostSessionEnd() {
    if (hostSessionEndHandled) return;
    hostSessionEndHandled = true;
    if (display::hostSessionEnded())
      std::fprintf(stderr,
                   "tessivo: the display %s has gone away (its X server ended); the session ends as at a logout\n",
                   std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    for (HWND top : robot::topLevelWindows())
      if (IsWindow(top)) SendMessage(top, WM_ENDSESSION, TRUE, 0);
    end(0);
  }

  // The screen is shown first; then the files written since the last wait
  // reach the disk, and the host desktop takes the wallpaper, before the next
  // step or the wait for input.
  void onIdle(std::int32_t ms) {
    // Monitors that changed are the system's first: its windows hear of them
    // before the screen and the host's desktop are shown again.
    if (hostMonitors && hostMonitors->poll()) return;
    backend->present();
    user::writeHeldFilesThenTellWatcher();
    if (kernel::endingSignal() || display::hostSessionEnded()) onHostSessionEnd();
    if (hostMonitors) ms = cappedWait(ms, kMonitorCheckMs);
    if (runner) runner->onIdle(ms);
    else backend->waitForInput(cappedWait(ms, kLongestWaitMs));
    if (backend->takeQuitRequest()) onQuitRequest();
  }
};

// A start at login waits this long at most for the session's window manager.
constexpr int kLoginWaitMs = 15000;

std::optional<std::string> readFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Seamless unless asked otherwise where a window manager runs; a headless run has none.
bool seamlessChosen(const Options& options) {
  if (options.headless) return false;
  if (!options.windows.empty()) return options.windows == "seamless";
  return display::windowManagerAnnounced();
}

int cannotShow(const std::string& error) {
  std::fprintf(stderr,
               "tessivo: cannot show a window (%s).\n"
               "To run without a display, give a script: %s --headless --script FILE\n",
               error.c_str(), commandName().c_str());
  return 1;
}

void runDesktopOnly() {
  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// The runs that answer and end without a system: an error, --help, --version,
// the restore and the autostart entry; nothing for a run that goes on.
std::optional<int> answerWithoutSystem(const ParsedOptions& parsed) {
  const Options& options = parsed.options;
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tessivo: %s\n%s", parsed.error.c_str(), usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    std::fputs(documentationNote().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("tessivo " TESSIVO_VERSION);
    return 0;
  }
  if (options.restoreHostWallpaper) return restoreHostWallpaper();
  if (!options.autostart.empty()) return setAutostart(options.autostart == "on", options.hostWallpaper);
  if (options.headless && options.script.empty()) {
    std::fprintf(stderr, "tessivo: --headless needs a script to run: %s --headless --script FILE\n",
                 commandName().c_str());
    return 2;
  }
  return std::nullopt;
}

// The steps of the script `path`; false, said on standard error, when it cannot be read or parsed.
bool readScript(const std::string& path, std::vector<Step>& steps) {
  std::optional<std::string> source = readFile(path);
  if (!source) {
    std::fprintf(stderr, "tessivo: cannot read the script %s%s\n", path.c_str(),
                 std::filesystem::is_directory(path) ? ": it is a folder" : "");
    return false;
  }
  ParsedScript script = parseScript(*source, path);
  if (!script.error.empty()) {
    std::fprintf(stderr, "tessivo: %s\n", script.error.c_str());
    return false;
  }
  steps = std::move(script.steps);
  return true;
}

// The seamless windows open first: the host's work area is the size of the
// system's screen. Otherwise a run with a window checks the display before
// anything is set up for a program that cannot run, and the window's video
// starts while the system is set up. An exit code when neither can.
std::optional<int> openSeamlessOrCheckDisplay(Options& options, Session& session) {
  std::string error;
  const char* x11 = std::getenv("DISPLAY");
  if (options.atLogin && !options.headless && options.windows.empty() && x11 && *x11 &&
      !waitForWindowManager(kLoginWaitMs))
    std::fprintf(stderr, "tessivo: no window manager announced itself within %d s of the login\n", kLoginWaitMs / 1000);
  if (seamlessChosen(options)) {
    auto seamless = display::SeamlessBackend::open(options.scale, error);
    if (!seamless) return cannotShow(error);
    if (!options.screenGiven) {
      options.screenWidth = seamless->screenWidth();
      options.screenHeight = seamless->screenHeight();
    }
    session.backend = std::move(seamless);
  } else if (!options.headless && !display::SdlBackend::beginOpeningDisplay(error)) {
    return cannotShow(error);
  }
  return std::nullopt;
}

// The drives, the host desktop (connected before the system starts, so that
// the start's wallpaper reaches the host too) and the system; false, said on
// standard error, when the system cannot be set up.
bool setUpDrivesAndSystem(const Options& options, std::unique_ptr<host_desktop::Bridge>& hostDesktop) {
  std::vector<std::string> warnings;
  std::vector<DriveEntry> drives = chosenDrives(options, warnings);
  hostDesktop = connectHostDesktop(chosenHostBackend(options, warnings));
  std::string error = setUpSystem(options, drives, warnings);
  for (const std::string& warning : warnings) std::fprintf(stderr, "tessivo: %s\n", warning.c_str());
  if (!error.empty()) {
    std::fprintf(stderr, "tessivo: %s\n", error.c_str());
    return false;
  }
  return true;
}

// A folder that a drop made a drive stays one at later starts.
void keepDroppedFolders() {
  shell::setDriveAddedHandler([](char letter, const std::string& hostDir) {
    std::string path = driveSettingsPath();
    if (std::string failure = rememberDrive(path, letter, hostDir); !failure.empty())
      std::fprintf(stderr, "tessivo: drive %c: shows %s for this session only: %s\n", letter, hostDir.c_str(),
                   failure.c_str());
    else std::fprintf(stderr, "tessivo: drive %c: now shows %s (kept in %s)\n", letter, hostDir.c_str(), path.c_str());
  });
  shell::setDropNoticeHandler([](const std::string& line) { std::fprintf(stderr, "tessivo: %s\n", line.c_str()); });
}

// A person starting the program again is shown the running instance rather
// than a second desktop that would only say it runs already: true when one runs.
bool showedRunningInstance(const Options& options) {
  if (options.headless || !options.script.empty() || !findProgram(options.program.c_str())) return false;
  std::optional<long> running = kernel::Tasks::system().runningElsewhere(options.program);
  if (!running) return false;
  bool raised = display::raiseWindowOfProcess(*running);
  std::fprintf(stderr, "tessivo: %s is already running (process %ld); %s\n", options.program.c_str(), *running,
               raised ? "its window is brought to the front" : "its window could not be brought to the front");
  return true;
}

// The screen of a run that has none yet: in memory headless, else the real window.
std::optional<int> openScreen(const Options& options, Session& session) {
  if (options.headless) {
    session.backend = std::make_unique<display::HeadlessBackend>();
  } else if (!session.backend) {
    std::string error, notice;
    session.backend = display::SdlBackend::open(options.scale, error, &notice);
    if (!notice.empty()) std::fprintf(stderr, "tessivo: %s\n", notice.c_str());
    if (!session.backend) return cannotShow(error);
  }
  return std::nullopt;
}

void attachScript(Session& session, const Options& options, std::vector<Step> steps) {
  ScriptRunner::Environment env;
  env.backend = session.backend.get();
  env.startProgram = [&options] {
    if (!runProgram(options.program, "")) throw robot::Failure("no program " + options.program + " to start");
  };
  env.finished = [&session, &options] {
    if (session.runner->failed()) {
      std::fprintf(stderr, "tessivo: %s:%d: %s\n", options.script.c_str(), session.runner->failedLine(),
                   session.runner->error().c_str());
      session.end(1);
    }
    session.end(0);
  };
  session.runner = std::make_unique<ScriptRunner>(std::move(steps), std::move(env));
}

// The host's monitors, where the system is shown on them or sets their wallpaper.
void followHostMonitors(const Options& options, Session& session, bool hostDesktop) {
  const char* x11 = std::getenv("DISPLAY");
  if (!(x11 && *x11) || (options.headless && !hostDesktop)) return;
  session.hostMonitors = HostMonitorFeed::open(options.headless ? 1 : options.scale);
  if (session.hostMonitors) session.hostMonitors->poll();
}

// Runs the program, or the desktop alone when none is built in, until it ends.
[[noreturn]] void runUntilTheEnd(Session& session, const Options& options) {
  int code = 0;
  if (session.hasProgram) {
    code = runProgram(options.program, "").value_or(1);
  } else {
    if (options.program != "TESSIVOW" || !session.runner)
      std::fprintf(stderr, "tessivo: no program %s is built in; showing the desktop alone\n", options.program.c_str());
    runDesktopOnly();
  }
  if (session.runner && !session.runner->done() && !session.runner->ranAllSteps()) {
    std::fprintf(stderr, "tessivo: %s: the program ended before the script did\n", options.script.c_str());
    code = 1;
  }
  session.end(code);
}

}  // namespace

int runLauncher(const std::vector<std::string>& args) {
  ParsedOptions parsed = parseOptions(args);
  if (std::optional<int> code = answerWithoutSystem(parsed)) return *code;
  Options& options = parsed.options;
  std::vector<Step> steps;
  if (!options.script.empty() && !readScript(options.script, steps)) return 2;

  Session session;
  if (std::optional<int> code = openSeamlessOrCheckDisplay(options, session)) return *code;
  std::unique_ptr<host_desktop::Bridge> hostDesktop;
  if (!setUpDrivesAndSystem(options, hostDesktop)) return 1;
  keepDroppedFolders();
  if (showedRunningInstance(options)) return 0;
  if (std::optional<int> code = openScreen(options, session)) return *code;

  // A program looking for the system's screen saver finds the host's running.
  host_desktop::ScreenSaver hostSaver;
  if (!options.headless) user::setHostSaverCheck([&hostSaver] { return hostSaver.running(); });
  followHostMonitors(options, session, hostDesktop != nullptr);

  session.hasProgram = findProgram(options.program.c_str()) != nullptr;
  if (!options.script.empty()) attachScript(session, options, std::move(steps));
  user::setIdleHandler([&session](std::int32_t ms) { session.onIdle(ms); });
  // In the one window the wallpaper is seen at once; seamless, the host's desktop shows it.
  if (dynamic_cast<display::SdlBackend*>(session.backend.get()))
    user::setScreenPresenter([&session] { session.backend->present(); });
  kernel::setEndingSignalWake(display::wakeSdlWait);
  runUntilTheEnd(session, options);
}

}  // namespace boot
