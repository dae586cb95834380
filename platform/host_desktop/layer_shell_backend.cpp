#include "platform/host_desktop/layer_shell_backend.h"

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_desktop/background_programs.h"
#include "platform/host_desktop/first_frame.h"
#include "platform/host_desktop/output_picture.h"
#include "platform/host_desktop/safe_files.h"
#include "platform/host_desktop/wayland_display.h"

namespace host_desktop {

namespace {

constexpr char kLayerShell[] = "zwlr_layer_shell_v1";
constexpr char kDrawer[] = "swaybg";
// Set in the environment of the background programs Tessivo starts, to the folder of their pictures.
constexpr char kOursVariable[] = "TESSIVO_BACKGROUND_FOLDER";
// Longest wait for a new background program's first frame.
constexpr int kFirstFrameMs = 2000;
constexpr int kPollMs = 10;

// A background program just started, until it has shown its picture.
struct Started {
  RunningProgram program;
  std::optional<FirstFrameLog> log;  // none: not followed
  std::string output;                // its output's name, or empty
  std::uint32_t global = 0;          // its output's global
  bool shown = false, outputGone = false, ended = false;
};

std::vector<RunningProgram> programsOf(const std::vector<Started>& started) {
  std::vector<RunningProgram> programs;
  for (const Started& s : started) programs.push_back(s.program);
  return programs;
}

long long monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string uniqueStamp(unsigned change) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  return std::to_string(ms) + "-" + std::to_string(getpid()) + "-" + std::to_string(change);
}

OutputArea areaOf(const WaylandOutput& o) { return OutputArea{o.x, o.y, o.width, o.height, o.scale}; }

std::string oursMarker(const std::string& folder) { return std::string(kOursVariable) + "=" + folder; }

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Starts a background program; followed to its first frame when it is swaybg.
Started startBackground(const std::vector<std::string>& argv, const std::string& directory,
                        std::map<std::string, std::string> env, const std::string& logFile) {
  Started s;
  const bool follow = baseName(argv.at(0)) == kDrawer;
  if (follow) {
    env["WAYLAND_DEBUG"] = "client";
    s.log.emplace(logFile);
  }
  s.program = RunningProgram{startApart(argv, directory, env, follow ? logFile : ""), argv, directory, {}};
  s.shown = !follow;
  return s;
}

// The last line a background program wrote of its own (libwayland's lines start with '[').
std::string lastWords(const std::string& logFile) {
  std::FILE* f = std::fopen(logFile.c_str(), "r");
  std::string last;
  char line[1024];
  while (f && std::fgets(line, sizeof line, f))
    if (line[0] != '[' && line[0] != '\n') last = line;
  if (f) std::fclose(f);
  while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.pop_back();
  return last;
}

// Until each has shown its first frame, ended, or lost its output, at most kFirstFrameMs.
void awaitFirstFrames(std::vector<Started>& started, WaylandDisplay& display) {
  const long long deadline = monotonicMs() + kFirstFrameMs;
  for (;;) {
    bool waiting = false;
    for (Started& s : started) {
      if (s.shown || s.ended || s.outputGone) continue;
      if (s.log && s.log->shown()) {
        s.shown = true;
      } else if (!stillRuns(s.program.pid)) {
        s.ended = true;
      } else if (s.global && !display.hasOutput(s.global)) {
        s.outputGone = true;
        endPrograms({s.program});
      } else {
        waiting = true;
      }
    }
    const long long left = deadline - monotonicMs();
    if (!waiting || left <= 0) return;
    display.wait(static_cast<int>(std::min<long long>(left, kPollMs)));
  }
}

void removeFiles(const std::string& folder, const std::function<bool(const std::string&)>& which) {
  DIR* dir = opendir(folder.c_str());
  std::vector<std::string> names;
  while (dirent* entry = dir ? readdir(dir) : nullptr) names.emplace_back(entry->d_name);
  if (dir) closedir(dir);
  for (const std::string& name : names)
    if (which(name)) unlink((folder + "/" + name).c_str());
}

bool isOursFile(const std::string& name) { return name.starts_with("background-") || name.starts_with("restored-"); }

}  // namespace

bool compositorOffersLayerShell() {
  try {
    return WaylandDisplay().offers(kLayerShell);
  } catch (const Failure&) {
    return false;
  }
}

Settings LayerShellBackend::current(const std::string&) {
  const std::string socket = waylandSocketPath();
  if (socket.empty()) throw Failure("no Wayland display to name (XDG_RUNTIME_DIR is not set)");
  Settings saved{{"display", socket}};
  for (const RunningProgram& p : programsOnDisplay(socket))
    if (drawsBackground(p) && !p.hasVariable(oursMarker(folder_))) {
      saved.emplace_back("directory", p.directory);
      saved.emplace_back("command", joinCommand(p.argv));
    }
  return saved;
}

namespace {

// What output `o` shows: where each monitor has its own picture, that one of
// the output's name or place, a spanned picture filling the output alone.
gdi::Surface pictureOfOutput(const HostWallpaper& wallpaper, const WaylandOutput& o, const OutputArea& layout) {
  if (wallpaper.monitors.empty()) return outputPicture(wallpaper, areaOf(o), layout);
  const OwnPicture& own = pictureFor(wallpaper.monitors, Monitor{o.x, o.y, o.width, o.height, o.name, false});
  const OutputArea alone = areaOf(o);
  return outputPicture(HostWallpaper{own.picture, own.mode, wallpaper.background, {}}, alone, alone);
}

}  // namespace

void LayerShellBackend::show(const HostWallpaper& wallpaper, const std::string&) {
  WaylandDisplay display;
  if (!display.offers(kLayerShell)) throw Failure("the compositor offers no layer-shell protocol for a background");
  if (display.outputs().empty()) throw Failure("the compositor has no outputs");
  if (!isInstalled(kDrawer)) throw Failure("swaybg is not installed");
  if (folder_.empty()) throw Failure("no folder for its files (set HOME or XDG_DATA_HOME)");
  makeFolder(folder_);
  const std::string socket = waylandSocketPath();
  std::vector<OutputArea> areas;
  for (const WaylandOutput& o : display.outputs()) areas.push_back(areaOf(o));
  const OutputArea layout = layoutOf(areas);
  const std::string name = "background-" + uniqueStamp(++changes_);
  const auto isThisChange = [&](const std::string& file) { return file.starts_with(name + "-"); };
  std::vector<Started> started;
  try {
    for (const WaylandOutput& o : display.outputs()) {
      const std::string base = folder_ + "/" + name + "-" + fileSafeName(o.name);
      replaceWithPng(base + ".png", pictureOfOutput(wallpaper, o, layout));
      // The picture is the output's size: "fill" draws it 1:1, and still covers the output if its size changes.
      started.push_back(startBackground(
          {kDrawer, "-o", o.name, "-i", base + ".png", "-m", "fill", "-c", hexColour(wallpaper.background)}, "/",
          {{kOursVariable, folder_}}, base + ".log"));
      started.back().output = o.name;
      started.back().global = o.global;
    }
    awaitFirstFrames(started, display);
  } catch (const Failure&) {
    endPrograms(programsOf(started));
    removeFiles(folder_, isThisChange);
    throw;
  }
  for (const Started& s : started)
    if (s.ended) {
      const std::string why = lastWords(s.log->path());
      endPrograms(programsOf(started));
      removeFiles(folder_, isThisChange);
      throw Failure("swaybg ended before it showed the picture on " + s.output + (why.empty() ? "" : ": " + why));
    }
  // What showed before goes once the new pictures are on screen: Tessivo's
  // earlier ones and any other background program.
  auto isNew = [&](pid_t pid) {
    return std::any_of(started.begin(), started.end(), [&](const Started& s) { return s.program.pid == pid; });
  };
  std::vector<RunningProgram> before;
  for (const RunningProgram& p : programsOnDisplay(socket))
    if (!isNew(p.pid) && (p.hasVariable(oursMarker(folder_)) || drawsBackground(p))) before.push_back(p);
  endPrograms(before);
  // A running swaybg reads its picture again when its output changes, so only
  // the logs of this change go (it keeps writing to the file it has open).
  removeFiles(folder_, [&](const std::string& file) {
    return isOursFile(file) && (!isThisChange(file) || file.ends_with(".log"));
  });
  for (const Started& s : started) {
    if (s.outputGone) std::fprintf(stderr, "tessivo: the output %s went away during the change\n", s.output.c_str());
    else if (!s.shown)
      std::fprintf(stderr,
                   "tessivo: swaybg did not show the picture on %s within %d s; the one before is ended all the same\n",
                   s.output.c_str(), kFirstFrameMs / 1000);
  }
}

void LayerShellBackend::restore(const Settings& saved) {
  std::string socket;
  for (const auto& [key, value] : saved)
    if (key == "display") socket = value;
  if (socket.empty()) socket = waylandSocketPath();
  if (access(socket.c_str(), F_OK) != 0)
    throw Failure("the Wayland display " + socket + " is not there (restore in the session Tessivo changed)");
  WaylandDisplay display(socket);
  std::vector<Started> started;
  std::string directory, notStarted;
  for (const auto& [key, value] : saved) {
    if (key == "directory") directory = value;
    if (key != "command") continue;
    const std::vector<std::string> argv = splitCommand(value);
    if (argv.empty()) continue;
    try {
      started.push_back(startBackground(argv, directory, {{"WAYLAND_DISPLAY", socket}},
                                        folder_ + "/restored-" + uniqueStamp(++changes_) + ".log"));
    } catch (const Failure& e) {
      notStarted += (notStarted.empty() ? "" : "; ") + std::string(e.what());
    }
  }
  try {
    awaitFirstFrames(started, display);
  } catch (const Failure&) {
    // The compositor went away: nothing of ours is shown any longer.
  }
  std::vector<RunningProgram> ours;
  for (const RunningProgram& p : programsOnDisplay(socket))
    if (p.hasVariable(oursMarker(folder_))) ours.push_back(p);
  endPrograms(ours);
  removeFiles(folder_, isOursFile);
  if (!notStarted.empty()) throw Failure("the background before Tessivo's did not start again: " + notStarted);
}

}  // namespace host_desktop
