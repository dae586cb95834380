/*
 * Maps DOS drive letters to host directories and walks DOS paths down to host files. A path given
 * as text is parsed, joined to the task's current directory on its drive and then looked up one
 * component at a time, taking each name as it is on disk. Links are followed only while their real
 * path stays inside some mapped drive. Host names that DOS could not hold appear under an alias,
 * and the way back from host to DOS uses the same names.
 */
#include "platform/kernel/drives.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/host_fs.h"
#include "platform/text/cp932.h"

namespace kernel {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool isDriveLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The directory a task starts in on each drive.
DosPath startDirectory(char letter) {
  DosPath p{letter, {}};
  if (letter == 'C') p.components.push_back("WINDOWS");
  return p;
}

// Follows links and gives an absolute path; an empty string means that the path could not be
// resolved, for example because it does not exist.
std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

namespace host_names {

// A name passes only if a program can type it back and reach the same file. A leading blank fails
// because parseDosPath strips blanks at the start of a path.
bool needsAlias(std::string_view hostName) {
  // DOS drops blanks and dots at the end of a name, so such a name would open another.
  if (hostName.empty() || hostName.front() == ' ' || hostName.back() == ' ' || hostName.back() == '.') return true;
  for (char ch : hostName) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
      case '\\':
      case ',':
      case '*':
      case '?':
      case '<':
      case '>':
      case '|':
      case '"':
      case ':': return true;
      default: break;
    }
  }
  return !text::fitsCp932(hostName);
}

std::string dosNameOf(std::string_view hostName) {
  if (!needsAlias(hostName)) return text::fromUtf8(hostName);
  // FNV-1a of the host bytes: the alias depends on the name alone.
  std::uint32_t hash = 2166136261u;
  for (char c : hostName) {
    // The cast keeps bytes from 0x80 up from being sign-extended, which would change the hash; the
    // multiplication wraps at 32 bits as the algorithm expects.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char alias[16];
  std::snprintf(alias, sizeof alias, "~%08X", hash);
  std::string name = alias;
  // Keep a plain extension so patterns such as "*.bmp" still find the file.
  std::size_t dot = hostName.rfind('.');
  // Only one to four ASCII letters or digits after a dot that is not the first character are kept:
  // "a,b.bmp" keeps ".bmp", "a,b.c++" gets the bare alias.
  if (dot != std::string_view::npos && dot > 0 && hostName.size() - dot - 1 <= 4 && hostName.size() - dot - 1 >= 1) {
    std::string_view ext = hostName.substr(dot + 1);
    bool plain = true;
    for (char c : ext) {
      plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    }
    if (plain) name += "." + std::string(ext);
  }
  return name;
}

}  // namespace host_names

Drives& Drives::system() {
  static Drives drives;
  return drives;
}

void Drives::reset() {
  drives_.clear();
  tasks_.clear();
  setNoDisk('A');
}

// A letter outside A to Z is ignored. The directory is not checked here but by checkReady at each
// use. Trailing slashes go, except for the root "/" itself.
void Drives::map(char letter, std::string hostDir) {
  letter = upper(letter);
  if (!isDriveLetter(letter)) return;
  while (hostDir.size() > 1 && hostDir.back() == '/') hostDir.pop_back();
  drives_[letter] = Drive{false, std::move(hostDir)};
}

void Drives::setNoDisk(char letter) {
  letter = upper(letter);
  if (isDriveLetter(letter)) drives_[letter] = Drive{true, {}};
}

void Drives::unmap(char letter) { drives_.erase(upper(letter)); }

bool Drives::isPresent(char letter) const { return drives_.count(upper(letter)) > 0; }

std::vector<char> Drives::presentDrives() const {
  std::vector<char> letters;
  for (const auto& [letter, drive] : drives_) letters.push_back(letter);
  return letters;
}

std::optional<std::string> Drives::hostRoot(char letter) const {
  auto it = drives_.find(upper(letter));
  if (it == drives_.end() || it->second.noDisk) return std::nullopt;
  return it->second.hostDir;
}

DosError Drives::checkReady(char letter) const {
  std::optional<std::string> root = hostRoot(letter);
  return root && host_fs::isDirectory(*root) ? DosError::None : DosError::NotReady;
}

// Reading the state of an unknown task gives the shared start state and adds no entry; the
// overload below, used by the setters, creates one.
const Drives::TaskState& Drives::taskState(TaskId task) const {
  static const TaskState fresh;
  auto it = tasks_.find(task);
  return it == tasks_.end() ? fresh : it->second;
}

Drives::TaskState& Drives::taskState(TaskId task) { return tasks_[task]; }

char Drives::currentDrive(TaskId task) const { return taskState(task).drive; }

DosError Drives::setCurrentDrive(char letter, TaskId task) {
  letter = upper(letter);
  // Checked before the task's state is touched, so a failure leaves the current drive as it was.
  if (DosError e = checkReady(letter); e != DosError::None) return e;
  taskState(task).drive = letter;
  return DosError::None;
}

DosPath Drives::currentDirectory(char letter, TaskId task) const {
  letter = upper(letter);
  const TaskState& state = taskState(task);
  auto it = state.directories.find(letter);
  return it == state.directories.end() ? startDirectory(letter) : it->second;
}

DosError Drives::setCurrentDirectory(std::string_view dosPath, TaskId task) {
  ResolvedPath r = resolve(dosPath, task);
  if (r.error != DosError::None) return r.error;
  if (!r.exists || !r.isDirectory) return DosError::PathNotFound;
  // Stored under the drive of the resolved path, with the names as they are on disk; the task's
  // current drive does not change.
  taskState(task).directories[r.dosPath.drive] = r.dosPath;
  return DosError::None;
}

void Drives::forgetTask(TaskId task) { tasks_.erase(task); }

// Wildcards are not allowed here, so a pattern gives InvalidName; dir_search.cpp takes the pattern
// off before it resolves the directory.
ResolvedPath Drives::resolve(std::string_view dosPath, TaskId task) const {
  ParsedDosPath parsed;
  if (DosError e = parseDosPath(dosPath, parsed); e != DosError::None) {
    ResolvedPath r;
    r.error = e;
    return r;
  }
  char drive = parsed.drive ? parsed.drive : currentDrive(task);
  return resolve(normalise(parsed, currentDirectory(drive, task)));
}

// Walks from the drive's root, with `host` as the host path reached so far. A missing last
// component is no error: `exists` stays false and `hostPath` tells where the file would be
// created. Callers must therefore check `exists` as well as `error`.
ResolvedPath Drives::resolve(const DosPath& path) const {
  ResolvedPath r;
  r.dosPath = path;
  if ((r.error = checkReady(path.drive)) != DosError::None) return r;
  std::string host = *hostRoot(path.drive);
  const std::size_t n = path.components.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<host_fs::Entry> found = host_fs::find(host, path.components[i]);
    const bool last = i + 1 == n;
    if (!found) {
      if (!last) {
        r.error = DosError::PathNotFound;
        return r;
      }
      std::string hostName = text::toUtf8(path.components[i]);
      // A new file must be visible under the name it was asked for. "A,B.TXT" parses, but on disk
      // it would be shown under an alias, so it is refused.
      if (host_names::needsAlias(hostName)) {
        r.error = DosError::InvalidName;
        return r;
      }
      r.hostPath = host_fs::join(host, hostName);
      return r;
    }
    if (!last && !found->isDirectory) {
      r.error = DosError::PathNotFound;
      return r;
    }
    r.dosPath.components[i] = found->dosName;
    host = host_fs::join(host, found->hostName);
    // A link whose target is missing has no real path and is treated as leading outside too. A
    // link into another mapped drive is followed.
    if (found->isLink && !holdsHostPath(host)) {
      if (!last) {
        r.error = DosError::PathNotFound;
        return r;
      }
      r.hostPath = host;
      r.leadsOutside = true;
      return r;
    }
    if (last) r.isDirectory = found->isDirectory;
  }
  r.hostPath = host;
  r.exists = true;
  // For a root the loop does not run, so the directory flag is set here.
  if (n == 0) r.isDirectory = true;
  return r;
}

std::optional<std::pair<char, std::string>> Drives::driveHolding(const std::string& file) const {
  std::optional<std::pair<char, std::string>> best;
  for (const auto& [letter, drive] : drives_) {
    if (drive.noDisk) continue;
    std::string root = realPath(drive.hostDir);
    // Only a longer root replaces the best one. When two letters show the same directory, the
    // first letter in order wins.
    if (root.empty() || (best && root.size() <= best->second.size())) continue;
    // The character after the root must be a slash, or "/data/cd" would count as inside "/data/c".
    // The root "/" already ends in one.
    const bool inside = file == root ||
                        (file.compare(0, root.size(), root) == 0 && (root == "/" || file[root.size()] == '/'));
    if (inside) best = {letter, root};
  }
  return best;
}

bool Drives::holdsHostPath(const std::string& hostPath) const {
  std::string file = realPath(hostPath);
  return !file.empty() && driveHolding(file).has_value();
}

// The path must exist on the host, and its links are followed first, so the result names the
// target and not the link. With C: on "/data/c", "/data/c/A/b.txt" leaves "/A/b.txt" and gives
// "C:\A\b.txt".
std::optional<std::string> Drives::toDosPath(std::string_view hostPath) const {
  std::string file = realPath(std::string(hostPath));
  if (file.empty()) return std::nullopt;
  auto holding = driveHolding(file);
  if (!holding) return std::nullopt;
  const auto& [letter, root] = *holding;
  DosPath dos{letter, {}};
  std::string_view rest = std::string_view(file).substr(root.size());
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    std::size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    if (!name.empty()) dos.components.push_back(host_names::dosNameOf(name));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  return dos.toString();
}

}  // namespace kernel
