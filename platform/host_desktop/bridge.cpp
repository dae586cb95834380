/*
 * Puts wallpapers on the host desktop through a Backend, and later puts back what was there.
 * Bridge::show() hands each wallpaper to change(), which saves the desktop's settings once, writes
 * the PNGs the backend reads, calls the backend and then removes pictures no longer needed. A
 * Failure on the way sets resting_, after which show() does nothing. restoreHostDesktops() works
 * from the restore files in the folder and makes its own backends, so it needs no Bridge.
 */
#include "platform/host_desktop/bridge.h"

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host_desktop/root_picture.h"
#include "platform/host_desktop/safe_files.h"
#include "platform/kernel/scratch_files.h"
#include "platform/kernel/xdg_folders.h"

namespace host_desktop {

namespace {

constexpr char kRestoreHeading[] =
    "# What this desktop showed before Tessivo first changed it.\n"
    "# `tessivo --restore-host-wallpaper` puts it back and removes this file.\n";

// The names are gathered before callers delete anything, so the folder does not change while it is
// read. A folder that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
  }
  return names;
}

// wallpaper-STAMP-PID-N.png, or wallpaper-STAMP-PID-N-OUTPUT.png for one output
bool isPictureOfOurs(const std::string& name) { return name.starts_with("wallpaper-") && name.ends_with(".png"); }

// A picture this run made, or one that a run which has ended made: another
// instance's picture is its own to remove.
bool isPictureToRemove(const std::string& name) {
  if (!isPictureOfOurs(name)) return false;
  const std::size_t stampEnd = name.find('-', std::strlen("wallpaper-"));
  if (stampEnd == std::string::npos) return true;
  // strtol() stops at the next dash: "wallpaper-5000-4321-2.png" gives pid 4321.
  const long pid = std::strtol(name.c_str() + stampEnd + 1, nullptr, 10);
  return pid == getpid() || !kernel::processRuns(pid);
}

std::string formatSettings(const std::string& backendName, const Settings& settings) {
  std::string text = kRestoreHeading;
  text += "backend = " + backendName + "\n";
  for (const auto& [key, value] : settings) text += key + " = " + value + "\n";
  return text;
}

Settings parseSettings(std::istream& in) {
  Settings settings;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The line is split at the first " = ", so a value may contain that text but a key may not.
    // The "backend" line comes back as a pair like the others.
    std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    settings.emplace_back(line.substr(0, equals), line.substr(equals + 3));
  }
  return settings;
}

}  // namespace

std::string defaultFolder() {
  std::string data = kernel::xdgDataHome();
  // An empty result reaches keepWhatWasThere() as an empty folder, which it refuses with a
  // Failure.
  return data.empty() ? "" : data + "/tessivo/host-wallpaper";
}

std::string restoreFile(const std::string& folder, const std::string& backendName) {
  return folder + "/restore-" + backendName + ".txt";
}

Bridge::Bridge(std::string backendName, std::unique_ptr<Backend> backend, std::string folder)
    : name_(std::move(backendName)), backend_(std::move(backend)), folder_(std::move(folder)) {
  if (!folder_.empty()) kernel::removeScratchOfEndedRuns(folder_);
  if (backend_) backend_->useFolder(folder_);
}

void Bridge::show(const HostWallpaper& wallpaper) {
  if (resting_) return;
  try {
    change(wallpaper);
  } catch (const Failure& e) {
    resting_ = true;
    std::fprintf(stderr, "tessivo: the host desktop (%s) keeps its wallpaper for the rest of this run: %s\n",
                 name_.c_str(), e.what());
  }
}

void Bridge::keepWhatWasThere() {
  if (kept_) return;
  if (folder_.empty()) throw Failure("no folder for its files (set HOME or XDG_DATA_HOME)");
  makeFolder(folder_);
  // An existing restore file is left alone, even one from an earlier run: the desktop may show a
  // Tessivo picture by now, and saving that would lose the user's own settings.
  const std::string path = restoreFile(folder_, name_);
  if (access(path.c_str(), F_OK) != 0) createOnce(path, formatSettings(name_, backend_->current(folder_)));
  kept_ = true;
}

// A new name each time: desktops reload a picture only when its name changes.
std::string Bridge::pictureName() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Milliseconds since the epoch: 5 s and 250000000 ns give 5250. The pid and the counter keep
  // names apart when two pictures fall in the same millisecond.
  const long long stamp = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  return folder_ + "/wallpaper-" + std::to_string(stamp) + "-" + std::to_string(getpid()) + "-" +
         std::to_string(++changes_) + ".png";
}

std::string Bridge::writePicture(const gdi::PictureRows& picture) {
  const std::string file = pictureName();
  replaceWithPng(file, picture.whole());
  return file;
}

void Bridge::change(const HostWallpaper& given) {
  // Must come before the backend changes anything, since it records what the desktop shows at this
  // moment.
  keepWhatWasThere();
  HostWallpaper wallpaper = given;
  // Declared outside the block below because the wallpaper is then built from its address, and the
  // surface must last until the backend has been called.
  gdi::Surface composed;
  if (!wallpaper.monitors.empty() && backend_->onePictureForAll()) {
    composed = composeBoundingBox(wallpaper.monitors, wallpaper.background);
    wallpaper = HostWallpaper{&composed, gdi::WallpaperMode::Span, wallpaper.background, {}};
  }
  std::string file;
  std::vector<std::string> written;
  if (backend_->readsFile()) {
    // Each monitor's own, or the one for all.
    for (OwnPicture& own : wallpaper.monitors)
      if (own.picture) written.push_back(own.file = writePicture(own.picture));
    if (wallpaper.monitors.empty() && wallpaper.picture) {
      // The name is made and listed even if the whole picture is not written, since the backend
      // names its own pictures after it and thisChange() must recognise them.
      file = pictureName();
      if (backend_->readsWholePicture(wallpaper)) replaceWithPng(file, wallpaper.picture.whole());
      written.push_back(file);
    }
  }
  try {
    backend_->show(wallpaper, file);
  } catch (const Failure&) {
    // The new files are of no use after a refusal. Older ones stay, as the desktop may still show
    // them, and the rethrown Failure makes show() rest.
    for (const std::string& f : written) unlink(f.c_str());
    throw;
  }
  if (!backend_->readsFile()) return;
  // The backend's own pictures of this change are named after those written.
  auto thisChange = [&](const std::string& name) {
    for (const std::string& f : written) {
      const std::string ours = f.substr(folder_.size() + 1);
      // Cutting ".png" and adding "-" matches the backend's pieces: "wallpaper-5-7-1.png" also
      // spares "wallpaper-5-7-1-A.png", but not "wallpaper-5-7-12.png".
      if (name == ours || name.starts_with(ours.substr(0, ours.size() - 4) + "-")) return true;
    }
    return false;
  };
  // Old pictures go only after the backend has accepted the new ones. With no picture to show,
  // `written` is empty and all of this run's pictures are removed.
  for (const std::string& name : filesIn(folder_))
    if (isPictureToRemove(name) && !thisChange(name)) unlink((folder_ + "/" + name).c_str());
}

// Each restore file is handled on its own, so one failure does not stop the others. It does set
// `ok` to false, which keeps the pictures and "saved-" files for a later attempt.
std::vector<std::string> restoreHostDesktops(const std::string& folder, bool& ok) {
  ok = true;
  std::vector<std::string> lines;
  for (const std::string& name : filesIn(folder)) {
    if (!name.starts_with("restore-") || !name.ends_with(".txt")) continue;
    const std::string path = folder + "/" + name;
    std::ifstream in(path);
    Settings saved = parseSettings(in);
    std::string backendName;
    for (const auto& [key, value] : saved)
      if (key == "backend") backendName = value;
    // A file without a "backend" line gives an empty name, which has no row, so it is reported and
    // kept.
    std::unique_ptr<Backend> backend = makeBackend(backendName);
    if (!backend) {
      ok = false;
      lines.push_back(path + " names no desktop Tessivo knows (\"" + backendName + "\")");
      continue;
    }
    try {
      backend->useFolder(folder);
      backend->restore(saved);
      // Removed only once restore() has returned without a Failure; until then this file is the
      // record of the old settings.
      unlink(path.c_str());
      lines.push_back("the " + backendName + " desktop shows again what it showed before (from " + path + ")");
    } catch (const Failure& e) {
      ok = false;
      lines.push_back("the " + backendName + " desktop could not be put back: " + std::string(e.what()) + " (" + path +
                      " is kept)");
    }
  }
  if (lines.empty())
    lines.push_back("Tessivo has changed no host desktop since the last restore (nothing in " + folder + ")");
  // What the desktops showed of ours is theirs no longer.
  if (ok)
    for (const std::string& name : filesIn(folder))
      if (isPictureOfOurs(name) || name.starts_with("saved-")) unlink((folder + "/" + name).c_str());
  return lines;
}

}  // namespace host_desktop
